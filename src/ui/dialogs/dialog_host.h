// What a window's dialogs are shown with: the parent window, the runner that
// shows them, the prompts that ask the simple questions, the interface
// language and the window's speech channel. Each is looked up when a question is asked, so a window may hand
// its host to its controllers before it has set up its prompts.
#pragma once

#include <functional>
#include <string>

class wxWindow;

namespace brevino {

class DialogRunner;
class DocumentPrompts;
class SpeechOutput;

struct DialogHost {
    wxWindow* parent = nullptr;
    std::function<DialogRunner&()> runner;
    std::function<DocumentPrompts&()> prompts;
    std::function<std::string()> language;
    // What the dialogs that speak for themselves speak through, so that
    // they take their turn with the window's own speech; null is the
    // platform's channel.
    SpeechOutput* speech = nullptr;
};

}  // namespace brevino
