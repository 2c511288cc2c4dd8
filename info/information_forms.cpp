#include "info/information_forms.h"

#include "info/frmabout.h"
#include "info/frmhelp1.h"
#include "info/sysinfo.h"
#include "ui/windows/mdiform1.h"

namespace vantrel {

void InstallInformationForms(MDIForm1& main, InputHandlers& input, MessageService& messages,
                             SystemInfoPlatform& platform)
{
    MDIForm1::Form help{QString::fromLatin1(frmHelp1::Name),
                        [&input](MDIForm1&) { return std::make_unique<frmHelp1>(input); }};
    MDIForm1::Form about{QString::fromLatin1(frmAbout::Name), [&input, &messages, &platform](MDIForm1& main) {
                             frmAbout::Actions actions{[&main] { main.CloseWelcome(); },
                                                       [&main] { main.OpenWelcome(); },
                                                       [&messages, &platform] { StartSysInfo(platform, messages); }};
                             return std::make_unique<frmAbout>(input, std::move(actions));
                         }};
    main.SetInformationForms(std::move(help), std::move(about));
}

} // namespace vantrel
