#pragma once

namespace vantrel {

class InputHandlers;
class MDIForm1;
class MessageService;
class SystemInfoPlatform;

// Puts the help screen and the About box on the main window's menu; they
// take the player's input through input.
void InstallInformationForms(MDIForm1& main, InputHandlers& input, MessageService& messages,
                             SystemInfoPlatform& platform);

} // namespace vantrel
