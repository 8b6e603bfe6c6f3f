/*
 * Writes a score to a file in the requested format and returns the sentence to announce.
 * `write_export` is the way in: it finds the row for the request's key and calls the writer stored
 * there, which is why the writers share one signature even where they ignore the control. Only the
 * PDF and MP3 writers pass the control on. A writer builds its announcement after its file calls
 * have returned, so an exception from them leaves nothing to announce.
 */
#include "ui/export_writer.h"

#include <stdexcept>

#include "core/files/utf8_path.h"
#include "i18n/translator.h"
#include "output/output_services.h"
#include "output/score_writer.h"
#include "ui/export_formats.h"

namespace brevino {
namespace {

// Both texts are filled from the same values, so a placeholder added to one language belongs in
// the other too.
std::string in_language(const ExportRequest& request, std::string_view czech,
                        std::string_view english, const std::vector<Placeholder>& values) {
    return fill_placeholders(request.language == "cs" ? czech : english, values);
}

// The announcement of the formats that only name the file. Announcements
// name files without their folder: a whole path read out is a long string
// of words, and the user has just chosen the folder.
std::string exported(const ExportRequest& request) {
    return in_language(request, "Exportováno: {path}", "Exported: {path}",
                       {{"path", path_to_utf8(request.path.filename())}});
}

}  // namespace

std::string with_platform_line_ends(std::string_view text) {
#ifdef _WIN32
    // Only Windows builds convert; elsewhere the text is copied unchanged.
    return with_crlf(text);
#else
    return std::string(text);
#endif
}

std::string write_musicxml_export(const ExportRequest& request, const ExportControl&) {
    // Serves both the "musicxml" and "mxl" rows. The key is not passed on, so the path is all that
    // tells the two apart here.
    save_musicxml(request.score, request.path);
    return exported(request);
}

std::string write_lilypond_export(const ExportRequest& request, const ExportControl&) {
    // Writes the source the request carries; nothing is generated from the score here, so the
    // caller must have filled it in.
    write_text_file(request.path, with_platform_line_ends(request.lilypond_source));
    return exported(request);
}

std::string write_pdf_export(const ExportRequest& request, const ExportControl& control) {
    // This comes first so that an exception while rendering leaves the MIDI step unreached.
    render_lilypond(request.lilypond_source, request.path, "pdf", std::chrono::seconds(300),
                    control);
    // The music of the printed score, for listening along with it. Once the
    // PDF is in place its short MIDI file follows, cancelled or not.
    std::filesystem::path midi = request.path;
    // Works on a copy because the announcement still needs the PDF's own name: "sonata.pdf" gets
    // "sonata.mid" in the same folder.
    midi.replace_extension(".mid");
    export_midi(request.score, midi, request.soundfont_name, request.metronome);
    return in_language(request,
                       "Exportováno PDF: {path}. Správné MIDI: {midi}. Zvuková banka uvedená "
                       "v MIDI: {soundfont}",
                       "PDF exported: {path}. Matching MIDI: {midi}. SoundFont identified in "
                       "MIDI: {soundfont}",
                       {{"path", path_to_utf8(request.path.filename())},
                        {"midi", path_to_utf8(midi.filename())},
                        {"soundfont", request.soundfont_name}});
}

std::string write_brf_export(const ExportRequest& request, const ExportControl&) {
    // Goes out exactly as `brf_text` gives it, without the line-end conversion of the other
    // Braille writers.
    write_text_file(request.path, brf_text(request.score, request.braille));
    return exported(request);
}

std::string write_everest_export(const ExportRequest& request, const ExportControl&) {
    // CRLF on every platform, unlike the LilyPond and HTML writers, whose line ends follow the
    // system.
    write_text_file(request.path, with_crlf(score_to_everest(request.score, request.braille,
                                                             request.prefer_source)));
    return exported(request);
}

std::string write_alva_export(const ExportRequest& request, const ExportControl&) {
    // Differs from the Everest writer only in the converter, so a change to the line ends or
    // arguments of one probably concerns both.
    write_text_file(request.path, with_crlf(score_to_alva(request.score, request.braille,
                                                          request.prefer_source)));
    return exported(request);
}

std::string write_mp3_export(const ExportRequest& request, const ExportControl& control) {
    // Takes the path of the sound bank, where the MIDI export takes only its name.
    export_mp3(request.score, request.path, request.soundfont_path, request.metronome, control);
    return exported(request);
}

std::string write_midi_export(const ExportRequest& request, const ExportControl&) {
    export_midi(request.score, request.path, request.soundfont_name, request.metronome);
    // The export receives just the bank's name, so the user is told to load the same bank in the
    // player.
    return in_language(request,
                       "Exportováno MIDI: {path}. Zvuková banka uvedená v MIDI: {soundfont}. Pro "
                       "stejný zvuk ji načtěte také v přehrávači MIDI.",
                       "MIDI exported: {path}. SoundFont identified in MIDI: {soundfont}. Load "
                       "the same bank in the MIDI player for matching sound.",
                       {{"path", path_to_utf8(request.path.filename())},
                        {"soundfont", request.soundfont_name}});
}

std::string write_html_export(const ExportRequest& request, const ExportControl&) {
    write_text_file(request.path, with_platform_line_ends(export_html(
                                      request.score, request.braille, request.language)));
    return exported(request);
}

std::string write_export(const ExportRequest& request, const ExportControl& control) {
    // Runs before the lookup and any writing, so if it throws, no file has been touched.
    control.check();
    const ExportFormat* format = find_export_format(request.format);
    if (format == nullptr) {
        // The request must hold a table key, not an extension: "braille_alva" is found, while
        // "txt" ends up here.
        throw std::invalid_argument("Unknown export format: " + request.format);
    }
    // The pointer is called without a null test, so each row of the table must name a writer.
    return format->write(request, control);
}

}  // namespace brevino
