#include "ui/export_writer.h"

#include <stdexcept>

#include "core/files/utf8_path.h"
#include "i18n/translator.h"
#include "output/output_services.h"
#include "output/score_writer.h"

namespace brevino {
namespace {

std::string in_language(const ExportRequest& request, std::string_view czech,
                        std::string_view english, const std::vector<Placeholder>& values) {
    return fill_placeholders(request.language == "cs" ? czech : english, values);
}

std::string write_pdf(const ExportRequest& request, const ExportControl& control) {
    render_lilypond(request.lilypond_source, request.path, "pdf", std::chrono::seconds(300),
                    control);
    // The music of the printed score, for listening along with it. Once the
    // PDF is in place its short MIDI file follows, cancelled or not.
    std::filesystem::path midi = request.path;
    midi.replace_extension(".mid");
    export_midi(request.score, midi, request.soundfont_name, request.metronome);
    return in_language(request,
                       "Exportováno PDF: {path}. Správné MIDI: {midi}. Zvuková banka uvedená "
                       "v MIDI: {soundfont}",
                       "PDF exported: {path}. Matching MIDI: {midi}. SoundFont identified in "
                       "MIDI: {soundfont}",
                       {{"path", path_to_utf8(request.path)},
                        {"midi", path_to_utf8(midi)},
                        {"soundfont", request.soundfont_name}});
}

std::string write_midi(const ExportRequest& request) {
    export_midi(request.score, request.path, request.soundfont_name, request.metronome);
    return in_language(
        request,
        "Exportováno MIDI: {path}. Zvuková banka uvedená v MIDI: {soundfont}. Pro "
        "stejný zvuk ji načtěte také v přehrávači MIDI.",
        "MIDI exported: {path}. SoundFont identified in MIDI: {soundfont}. Load "
        "the same bank in the MIDI player for matching sound.",
        {{"path", path_to_utf8(request.path)}, {"soundfont", request.soundfont_name}});
}

// The formats whose announcement only names the file.
void write_plain(const ExportRequest& request, const ExportControl& control) {
    const Score& score = request.score;
    const std::string_view format = request.format;
    if (format == "musicxml" || format == "mxl") {
        save_musicxml(score, request.path);
    } else if (format == "ly") {
        write_text_file(request.path, with_platform_line_ends(request.lilypond_source));
    } else if (format == "brf") {
        write_text_file(request.path, brf_text(score, request.braille));
    } else if (format == "braille_everest") {
        write_text_file(request.path,
                        with_crlf(score_to_everest(score, request.braille, request.prefer_source)));
    } else if (format == "braille_alva") {
        write_text_file(request.path,
                        with_crlf(score_to_alva(score, request.braille, request.prefer_source)));
    } else if (format == "mp3") {
        export_mp3(score, request.path, request.soundfont_path, request.metronome, control);
    } else if (format == "html") {
        write_text_file(request.path, with_platform_line_ends(
                                          export_html(score, request.braille, request.language)));
    } else {
        throw std::invalid_argument("Unknown export format: " + request.format);
    }
}

}  // namespace

std::string with_platform_line_ends(std::string_view text) {
#ifdef _WIN32
    return with_crlf(text);
#else
    return std::string(text);
#endif
}

std::string write_export(const ExportRequest& request, const ExportControl& control) {
    control.check();
    if (request.format == "pdf") {
        return write_pdf(request, control);
    }
    if (request.format == "mid") {
        return write_midi(request);
    }
    write_plain(request, control);
    return in_language(request, "Exportováno: {path}", "Exported: {path}",
                       {{"path", path_to_utf8(request.path)}});
}

}  // namespace brevino
