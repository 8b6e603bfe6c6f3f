// The program's speech reaches speech-dispatcher in the interface language,
// so that a Czech voice reads the Czech texts. A private speech-dispatcher
// whose output module writes down each message with its language stands in
// for the real voices.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "../core/settings/temporary_directory.h"
#include "accessibility/speech_output.h"
#include "common/linux_only.h"
#include "common/scoped_variable.h"
#include "core/files/utf8_path.h"

namespace brevino {
namespace {

using testing::read_text;
using testing::TemporaryDirectory;
using testing::write_text;

// speech-dispatcher in the foreground of a child process, on a socket of
// its own, stopped with the test.
class PrivateSpeechDispatcher {
  public:
    // Configuration, socket, log and pid file all lie in the given folder, which keeps this
    // instance apart from a speech-dispatcher the user already runs. The constructor returns once
    // the socket exists or the wait has run out; `started` tells which.
    explicit PrivateSpeechDispatcher(const std::filesystem::path& folder)
        : log_(folder / "spoken.log"), socket_(folder / "speechd.sock") {
        const std::filesystem::path conf = folder / "conf";
        std::filesystem::create_directories(conf / "modules");
        // ALSA's "null" device discards sound, so no audio hardware is needed.
        write_text(conf / "speechd.conf",
                   "AddModule \"logger\" \"sd_generic\" \"logger.conf\"\n"
                   "DefaultModule logger\nDefaultLanguage \"en\"\n"
                   "AudioOutputMethod \"alsa\"\nAudioALSADevice \"null\"\n");
        // The generic module runs this shell command for each message, appending one line such as
        // "cs Nová prázdná partitura." to the log. The unusual delimiter and the large chunk
        // length keep a text from being split at its punctuation, which would give several lines
        // where `spoken` counts one.
        write_text(conf / "modules" / "logger.conf",
                   "GenericExecuteSynth \"echo \\'$LANGUAGE $DATA\\' >> " + path_to_utf8(log_) +
                       "\"\nGenericLanguage \"en\" \"en\" \"utf-8\"\n"
                       "GenericLanguage \"cs\" \"cs\" \"utf-8\"\n"
                       "AddVoice \"en\" \"MALE1\" \"en\"\nAddVoice \"cs\" \"MALE1\" \"cs\"\n"
                       "GenericDelimiters \"`\"\nGenericMaxChunkLength 100000\n");
        write_text(log_, "");
        // `-t 0` turns off the shutdown after idle time. The closing `&` lets `std::system` return
        // while the server goes on running.
        const std::string command = "speech-dispatcher -s -t 0 -C '" + path_to_utf8(conf) +
                                    "' -S '" + path_to_utf8(socket_) + "' -L '" +
                                    path_to_utf8(folder / "log") + "' -P '" +
                                    path_to_utf8(folder / "pid") + "' >/dev/null 2>&1 &";
        // For a background command the shell reports success as soon as it is launched, so a
        // status of 0 says nothing about the server. The socket appearing is the real sign that it
        // listens.
        started_ = std::system(command.c_str()) == 0 &&
                   wait_until([this] { return std::filesystem::exists(socket_); });
        pid_file_ = folder / "pid";
    }
    // Only the first line of the pid file goes into the command: "4711\n" becomes `kill 4711`.
    // With an empty text there is nothing to stop.
    ~PrivateSpeechDispatcher() {
        const std::string pid = read_text(pid_file_);
        if (!pid.empty()) {
            std::system(("kill " + pid.substr(0, pid.find('\n')) + " 2>/dev/null").c_str());
        }
    }
    // A copy would stop the same process a second time from its own destructor.
    PrivateSpeechDispatcher(const PrivateSpeechDispatcher&) = delete;
    PrivateSpeechDispatcher& operator=(const PrivateSpeechDispatcher&) = delete;

    bool started() const { return started_; }
    // The form that speech-dispatcher's client library expects in `SPEECHD_ADDRESS`.
    std::string address() const { return "unix_socket:" + path_to_utf8(socket_); }

    // The logged lines, "language text", once `count` of them are there
    // (what is there when they do not come).
    std::vector<std::string> spoken(std::size_t count) const {
        std::vector<std::string> lines;
        // Each attempt reads the whole log again, so the lines of the previous attempt are dropped
        // first.
        wait_until([&] {
            lines.clear();
            std::ifstream in(log_);
            for (std::string line; std::getline(in, line);) {
                lines.push_back(line);
            }
            return lines.size() >= count;
        });
        return lines;
    }

  private:
    template <typename Probe>
    static bool wait_until(Probe probe) {
        // 200 attempts, 50 milliseconds apart, give about ten seconds. The probe comes before the
        // sleep, so a condition that already holds costs no time.
        for (int attempt = 0; attempt < 200; ++attempt) {
            if (probe()) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }

    std::filesystem::path log_;
    std::filesystem::path socket_;
    std::filesystem::path pid_file_;
    bool started_ = false;
};

TEST(SpeechLanguage, SpeechIsSentInTheFollowedLanguageAsItChanges) {
    BREVINO_LINUX_ONLY("speech-dispatcher is the Linux speech channel");
    TemporaryDirectory folder;
    PrivateSpeechDispatcher dispatcher(folder.path());
    ASSERT_TRUE(dispatcher.started());
    // Set before connecting, because the client looks up the address when it opens its connection.
    const testing::ScopedVariable address("SPEECHD_ADDRESS", dispatcher.address());
    // Declared before `speech` and so destroyed after it: the output follows this variable itself,
    // and the assignment further down takes effect without a second `follow_language`.
    std::string language = "cs";
    const std::unique_ptr<SpeechOutput> speech = connect_platform_speech();
    speech->follow_language(language);
    ASSERT_TRUE(speech->speak("Nová prázdná partitura.", false));
    // Waits until the Czech line is written before the language changes, so the first message
    // cannot be affected by the change.
    ASSERT_EQ(dispatcher.spoken(1).size(), 1U);
    language = "en";
    ASSERT_TRUE(speech->speak("New blank score.", false));
    EXPECT_EQ(dispatcher.spoken(2),
              (std::vector<std::string>{"cs Nová prázdná partitura.", "en New blank score."}));
}

}  // namespace
}  // namespace brevino
