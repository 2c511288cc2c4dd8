#pragma once

namespace vantrel {

class MDIForm1;
class MessageService;
class SystemInfoPlatform;

// Puts the help screen and the About box on the main window's menu.
void InstallInformationForms(MDIForm1& main, MessageService& messages, SystemInfoPlatform& platform);

} // namespace vantrel
