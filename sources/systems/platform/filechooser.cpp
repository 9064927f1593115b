// The open and save chooser of the SDL platform: the chooser panel in a modal dialog loop over the
// window, listing only the start folder (data/ of the working folder) and below.

#include "systems/platform/dialogpanels.h"
#include "systems/platform/dialogs.h"
#include "systems/platform/modaldialogloop.h"

#include <filesystem>
#include <string>
#include <system_error>

std::string SdlDialogs::ChooseFile(const FileChooserRequest& request)
{
    SDL_Window* window = ModalDialogWindow(owner);
    std::error_code error;
    const std::filesystem::path root(request.startFolder.empty() ? "data" : request.startFolder);
    if (window == nullptr || !std::filesystem::is_directory(root, error))
        return std::string();
    FileChooserPanel panel(request);
    // A close of the window is the program's to answer: the chooser is cancelled.
    if (RunModalDialog(window, ModalClose::HandedBack, [&panel] { return panel.Draw(); }) != ModalEnd::Finished)
        return std::string();
    return panel.Result();
}
