// Notes of a calculation (the ".qdx" file beside the data file): paragraphs of
// text runs, a run optionally being a link.  Stored as RTF; read from RTF of
// any writer (only text, paragraphs and links are kept) or from plain text.
// All text is UTF-8.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/io_result.h"
#include "core/safe_file.h"

namespace velmora {

struct NoteRun {
    std::string text;  // may hold '\t' and '\n' (a line break inside the paragraph)
    std::string url;   // empty: plain text
    bool operator==(const NoteRun&) const = default;
};

struct NoteParagraph {
    std::vector<NoteRun> runs;
    std::string text() const;
    bool operator==(const NoteParagraph&) const = default;
};

struct Notes {
    std::vector<NoteParagraph> paragraphs;
    bool empty() const { return paragraphs.empty(); }
    // Paragraphs joined by '\n'.
    std::string plainText() const;
    // Appends a paragraph of one run.
    void addParagraph(std::string text, std::string url = {});
    bool operator==(const Notes&) const = default;
};

// Canonical form: empty runs dropped, neighbouring runs with the same url merged.
void normalizeNotes(Notes& notes);

// One paragraph per line ("\r\n", "\n" or "\r").
Notes notesFromPlainText(std::string_view utf8);

// Runs of plain text that hold "http://", "https://", "mailto:" or "file://"
// addresses (up to the next blank) become link runs whose url is the text.
void detectLinks(Notes& notes);

// RTF 1.x, code page 1252: characters outside it as \uN, links as HYPERLINK fields.
std::string writeRtf(const Notes& notes);

// Deepest group nesting readRtf accepts.
inline constexpr int kRtfMaxDepth = 256;

// Reads RTF: text, \par paragraphs, \line, \tab, \'hh (code page 1252), \uN
// with \ucN, HYPERLINK fields; other control words and destinations are
// skipped.  False with a message for nesting deeper than kRtfMaxDepth or
// data that does not begin with "{\rtf"; `out` is replaced only on success.
IoResult readRtf(std::string_view data, Notes& out);

// Content of a notes file: RTF when it begins with "{\rtf", else plain text
// (UTF-8 or Windows-1252).
IoResult parseNotes(std::string_view data, Notes& out);

// The notes file: read whole (at most 64 MiB); written as RTF to a temporary
// file beside `path` that is then renamed over it.
IoResult loadNotesFile(const std::string& path, Notes& out);
IoResult saveNotesFile(const std::string& path, const Notes& notes);
// The same, as one file of a set saved together.
IoResult stageNotesFile(SaveSet& set, const std::string& path, const Notes& notes);

// HTML for a rich-text edit: one <p> per paragraph, <br /> for line breaks,
// <a href> for links.
std::string notesToHtml(const Notes& notes);
// Back from such HTML (or a rich-text edit's own export): block elements make
// paragraphs, <br> line breaks, <a href> links; entities are decoded; the
// contents of head, style, script and title are skipped; a line break that
// ends a paragraph is dropped, and a document of one empty paragraph is empty.
Notes notesFromHtml(std::string_view html);

}  // namespace velmora
