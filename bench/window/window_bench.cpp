// From key press to announcement in the window: the time the letter C takes
// from the window's key hook to the note's announcement in the message field,
// console re-rendering included, on a two-staff score of 100 measures and on
// a 29-staff score of 400 measures. Needs a display (run under xvfb-run).
//
// Staff 1 starts empty so every press enters a note without reflow; the
// other staves are full of quarter notes, which the console writes out each
// time. Reports the median as `median_ms`.
//
// The braille view's keystroke: a six-key chord (F, J and K down and up,
// an eighth c) entered at the end of a full 400-measure staff in the
// braille view of a 29-staff score, from the key press to the announcement
// with the braille view of that staff written again and its caret placed.
// Target: under 10 ms.
#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/init.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "accessibility/speech_output.h"
#include "i18n/translator.h"
#include "playback/midi_preview.h"
#include "ui/main_frame.h"
#include "ui/notation_view.h"

namespace brevino {
namespace {

struct SilentSpeech : SpeechOutput {
    bool speak(std::string_view, bool) override { return true; }
};

Score orchestra(int staves, int measures) {
    Score score;
    score.staves.clear();
    for (int s = 0; s < staves; ++s) {
        std::vector<Measure> voice;
        for (int m = 0; m < measures; ++m) {
            Measure measure;
            measure.number = m + 1;
            for (int i = 0; s > 0 && i < 4; ++i) {
                measure.events.emplace_back(Note({Pitch("c", 4)}, Duration::QUARTER));
            }
            voice.push_back(std::move(measure));
        }
        StaffFields fields;
        fields.number = s + 1;
        fields.voices = {Voice(1, CowVector<Measure>(std::move(voice)))};
        score.staves.push_back(Staff(std::move(fields)));
    }
    return score;
}

// Every staff full of quarter notes but for an empty last measure, where
// the braille benchmark writes.
Score orchestra_open_at_end(int staves, int measures) {
    Score score = orchestra(staves, measures);
    for (std::size_t s = 0; s < score.staves.size(); ++s) {
        Voice& voice = score.staves[s].voices[0];
        for (int m = 0; m < measures; ++m) {
            Measure measure = voice.measures[static_cast<std::size_t>(m)];
            measure.events.clear();
            for (int i = 0; i < 4 && m + 1 < measures; ++i) {
                measure.events.emplace_back(Note({Pitch("c", 4)}, Duration::QUARTER));
            }
            voice.measures[static_cast<std::size_t>(m)] = std::move(measure);
        }
    }
    return score;
}

void pump() {
    for (int i = 0; i < 3; ++i) {
        wxYield();
    }
}

void send(MainFrame& frame, wxEventType type, int code) {
    wxKeyEvent event(type);
    event.m_keyCode = code;
    event.m_uniChar = code;
    event.SetEventObject(frame.console());
    wxEvtHandler* target =
        type == wxEVT_CHAR_HOOK ? frame.GetEventHandler() : frame.console()->GetEventHandler();
    target->ProcessEvent(event);
}

void press_c(MainFrame& frame) {
    for (wxEventType type : {wxEVT_CHAR_HOOK, wxEVT_KEY_DOWN}) {
        wxKeyEvent event(type);
        event.m_keyCode = 'C';
        event.m_uniChar = 'C';
        event.SetEventObject(frame.console());
        wxEvtHandler* target =
            type == wxEVT_CHAR_HOOK ? frame.GetEventHandler() : frame.console()->GetEventHandler();
        if (target->ProcessEvent(event)) {
            return;
        }
    }
}

void BM_KeyPressToAnnouncement(benchmark::State& state) {
    AppSettings settings;
    settings.sound.play_on_insert = false;
    SilentSpeech speech;
    MainFrameServices services;
    services.speech = &speech;
    // No synthesizer: the benchmark times the window, not the SoundFont.
    services.midi_preview = [] {
        return std::make_unique<MidiPreview>(
            []() -> std::unique_ptr<SynthBackend> { throw SynthesizerError("no sound"); }, "");
    };
    auto* frame = new MainFrame(settings, std::filesystem::temp_directory_path() / "settings.json",
                                std::move(services));
    frame->Show();
    frame->_set_document(
        orchestra(static_cast<int>(state.range(0)), static_cast<int>(state.range(1))));
    pump();
    std::vector<double> times;
    for (auto _ : state) {
        frame->messages()->ChangeValue(wxString());
        const auto start = std::chrono::steady_clock::now();
        press_c(*frame);
        const auto end = std::chrono::steady_clock::now();
        if (frame->messages()->IsEmpty()) {
            state.SkipWithError("no announcement");
            break;
        }
        const double ms = std::chrono::duration<double, std::milli>(end - start).count();
        state.SetIterationTime(ms / 1000.0);
        times.push_back(ms);
        pump();  // redraw outside the timed stretch, as between real key presses
    }
    std::sort(times.begin(), times.end());
    state.counters["median_ms"] = times.empty() ? 0.0 : times[times.size() / 2];
    frame->Destroy();
    pump();
}

MainFrame* open_window(AppSettings& settings, SilentSpeech& speech) {
    MainFrameServices services;
    services.speech = &speech;
    services.midi_preview = [] {
        return std::make_unique<MidiPreview>(
            []() -> std::unique_ptr<SynthBackend> { throw SynthesizerError("no sound"); }, "");
    };
    auto* frame = new MainFrame(settings, std::filesystem::temp_directory_path() / "settings.json",
                                std::move(services));
    frame->Show();
    return frame;
}

void BM_BrailleChordToAnnouncement(benchmark::State& state) {
    AppSettings settings;
    settings.sound.play_on_insert = false;
    SilentSpeech speech;
    MainFrame* frame = open_window(settings, speech);
    frame->_set_document(
        orchestra_open_at_end(static_cast<int>(state.range(0)), static_cast<int>(state.range(1))));
    frame->_switch_console(ConsoleMode::BRAILLE);
    {  // Ctrl+End: the empty last measure
        wxKeyEvent end(wxEVT_KEY_DOWN);
        end.m_keyCode = WXK_END;
        end.m_controlDown = true;
        end.SetEventObject(frame->console());
        frame->console()->GetEventHandler()->ProcessEvent(end);
    }
    pump();
    std::vector<double> times;
    for (auto _ : state) {
        frame->messages()->ChangeValue(wxString());
        const auto start = std::chrono::steady_clock::now();
        for (const int key : {'F', 'J', 'K'}) {  // dots 145: an eighth c
            send(*frame, wxEVT_CHAR_HOOK, key);
            send(*frame, wxEVT_KEY_DOWN, key);
        }
        for (const int key : {'F', 'J', 'K'}) {
            send(*frame, wxEVT_KEY_UP, key);
        }
        const auto end = std::chrono::steady_clock::now();
        if (!frame->messages()->GetValue().StartsWith("4c")) {
            state.SkipWithError("no note entered");
            break;
        }
        const double ms = std::chrono::duration<double, std::milli>(end - start).count();
        state.SetIterationTime(ms / 1000.0);
        times.push_back(ms);
        pump();
    }
    std::sort(times.begin(), times.end());
    state.counters["median_ms"] = times.empty() ? 0.0 : times[times.size() / 2];
    frame->Destroy();
    pump();
}

// The console text alone, without the window, for comparison.
void BM_NotationText(benchmark::State& state) {
    const Score score =
        orchestra(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    const Translator t("cs");
    for (auto _ : state) {
        benchmark::DoNotOptimize(render_notation_view(
            score, {}, t, [](const Event&) { return std::string("4c4"); },
            [](std::string_view clef) { return std::string(clef); }));
    }
}

BENCHMARK(BM_NotationText)
    ->Args({2, 100})
    ->Args({29, 400})
    ->ArgNames({"staves", "measures"})
    ->Unit(benchmark::kMillisecond);

BENCHMARK(BM_BrailleChordToAnnouncement)
    ->Args({29, 400})
    ->ArgNames({"staves", "measures"})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(60);

BENCHMARK(BM_KeyPressToAnnouncement)
    ->Args({2, 100})
    ->Args({29, 400})
    ->ArgNames({"staves", "measures"})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(60);

}  // namespace
}  // namespace brevino

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    wxApp::SetInstance(new wxApp());  // wxWidgets takes ownership
    if (!wxEntryStart(argc, argv)) {
        std::fprintf(stderr, "The window benchmark needs a display (run it under xvfb-run).\n");
        return 2;
    }
    wxTheApp->CallOnInit();
    benchmark::RunSpecifiedBenchmarks();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return 0;
}
