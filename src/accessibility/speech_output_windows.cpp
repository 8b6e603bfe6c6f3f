/*
 * Speaks through the NVDA controller client library, which is loaded at run time so that the
 * program also starts without it. The constructor tries each file name in each folder until
 * try_load accepts one and stores its handle and three entry points together. The other methods
 * therefore test only the handle before they call through the pointers; without a library, speak
 * returns false and stop does nothing.
 */
#ifdef _WIN32

#include <windows.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "accessibility/speech_output.h"

namespace brevino {
namespace {

using SpeakText = int(__stdcall*)(const wchar_t*);
using NoArguments = int(__stdcall*)();

std::filesystem::path module_folder(HMODULE module) {
    std::wstring buffer(MAX_PATH, L'\0');
    // A null module means the running executable. The returned length leaves out the terminator,
    // so the resize below drops the unused padding before the path is split.
    const DWORD length =
        GetModuleFileNameW(module, buffer.data(), static_cast<DWORD>(buffer.size()));
    buffer.resize(length);
    return std::filesystem::path(buffer).parent_path();
}

// The folders searched for the controller library: only the program's own.
// The current working directory is left out on purpose, since a library
// found there could be planted by any folder the user opens.
std::vector<std::filesystem::path> library_folders() {
    HMODULE own_code = nullptr;
    // The address of this very function finds the module that holds this code, which need not be
    // the executable. The reference count stays unchanged, so the handle must not be freed.
    GetModuleHandleExW(
        GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
        reinterpret_cast<LPCWSTR>(&library_folders), &own_code);
    const std::filesystem::path executable = module_folder(nullptr);
    return {executable, executable, module_folder(own_code) / "bin"};
}

// The NVDA controller client library, looked up once.
class NvdaOutput final : public SpeechOutput {
  public:
    NvdaOutput() {
        const wchar_t* sized =
            sizeof(void*) > 4 ? L"nvdaControllerClient64.dll" : L"nvdaControllerClient32.dll";
        // The name matching the pointer size goes first through all folders: with 8-byte pointers,
        // the 64 file in any folder wins over the unsuffixed one.
        for (const wchar_t* name : {sized, L"nvdaControllerClient.dll"}) {
            for (const auto& folder : library_folders()) {
                if (try_load(folder / name)) {
                    return;
                }
            }
        }
    }
    ~NvdaOutput() override {
        if (library_ != nullptr) {
            FreeLibrary(library_);
        }
    }

    bool speak(std::string_view text, bool interrupt) override {
        if (library_ == nullptr) {
            return false;
        }
        if (interrupt) {
            cancel_speech_();
        }
        // The first call only counts UTF-16 units, the second fills the buffer. The view need not
        // end in a null, so its length is passed: a two-byte "é" gives size 1, and the wstring
        // adds the terminator.
        const int size =
            MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
        std::wstring wide(static_cast<std::size_t>(size), L'\0');
        MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(),
                            size);
        // The controller functions return 0 for success.
        return speak_text_(wide.c_str()) == 0;
    }

    void stop() override {
        if (library_ != nullptr) {
            cancel_speech_();
        }
    }

    bool screen_reader_running() const override {
        return library_ != nullptr && test_if_running_() == 0;
    }

  private:
    bool try_load(const std::filesystem::path& candidate) {
        if (!std::filesystem::exists(candidate)) {
            return false;
        }
        HMODULE library = LoadLibraryW(candidate.c_str());
        if (library == nullptr) {
            return false;
        }
        auto speak =
            reinterpret_cast<SpeakText>(GetProcAddress(library, "nvdaController_speakText"));
        auto cancel =
            reinterpret_cast<NoArguments>(GetProcAddress(library, "nvdaController_cancelSpeech"));
        auto running =
            reinterpret_cast<NoArguments>(GetProcAddress(library, "nvdaController_testIfRunning"));
        // A library lacking any entry point is released, and the constructor's search goes on.
        if (speak == nullptr || cancel == nullptr || running == nullptr) {
            FreeLibrary(library);
            return false;
        }
        library_ = library;
        speak_text_ = speak;
        cancel_speech_ = cancel;
        test_if_running_ = running;
        return true;
    }

    HMODULE library_ = nullptr;
    SpeakText speak_text_ = nullptr;
    NoArguments cancel_speech_ = nullptr;
    NoArguments test_if_running_ = nullptr;
};

}  // namespace

SpeechOutput& platform_speech() {
    static NvdaOutput output;
    return output;
}

std::unique_ptr<SpeechOutput> connect_platform_speech() {
    return std::make_unique<NvdaOutput>();
}

}  // namespace brevino

#endif
