/*
 * Tests the notes model's RTF reader and writer, the notes-file functions, link detection in plain
 * text and the HTML conversion for the rich-text edit. sampleNotes is written and read back, and
 * the result must equal the original, while kWordPadRtf and kLibreOfficeRtf are fixed RTF texts
 * whose parsed paragraphs are compared with hand-built Notes. Each reader and writer returns an
 * IoResult, which keepMessage turns into a bool plus a kept message. Deep nesting, truncated
 * prefixes and oversized numbers check that a read either succeeds or is refused, and that a
 * refused read leaves the target notes as they were.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "core/rtf_notes.h"
#include "tests/core/io_check.h"
#include "tests/core/data_test_support.h"

using namespace velmora;
namespace fs = std::filesystem;

namespace {

// Each run is a text and a url; the url is empty for plain text.
NoteParagraph para(std::vector<NoteRun> runs) { return NoteParagraph{std::move(runs)}; }

// Notes that use what the format must carry: umlauts, characters inside and
// outside code page 1252, RTF's special characters, tabs, line breaks, an
// empty paragraph and links.
Notes sampleNotes()
{
    Notes n;
    n.paragraphs.push_back(para({{"Gespräch mit Herrn Müßig: Außenmaße prüfen, 12 € netto", ""}}));
    // An empty paragraph has to survive the round trip as a paragraph.
    n.paragraphs.push_back(para({}));
    // The file URL contains an umlaut, which has to appear as an \'hh escape inside the HYPERLINK
    // instruction; the web URL carries a quote and a backslash that need escaping.
    n.paragraphs.push_back(para({{"Pläne: ", ""},
                                 {"Grundriss Nachklärung", "file:///home/planer/Pläne/NKB 1.pdf"},
                                 {" und ", ""},
                                 {"Ostrel", "https://example.org/a131?x=1&y=\"2\"\\z"}}));
    n.paragraphs.push_back(para({{"{Klammern} \\ Backslash\tTab\nzweite Zeile – Ω ≤ 中文 😀", ""}}));
    // A trailing newline inside the last run must come back too.
    n.paragraphs.push_back(para({{"Ende\n", ""}}));
    return n;
}

using velmora_test::makeScratchDir;
using velmora_test::slurp;

// As WordPad writes it: font and colour tables, generator, bullet list,
// a link inside double groups, \'hh and \uN with fallback.
const char* kWordPadRtf =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\\nouicompat\\deflang1031{\\fonttbl{\\f0\\fnil\\fcharset0 Calibri;}"
    "{\\f1\\fnil\\fcharset2 Symbol;}}\r\n"
    "{\\colortbl ;\\red0\\green0\\blue255;}\r\n"
    "{\\*\\generator Riched20 10.0.19041}\\viewkind4\\uc1 \r\n"
    "\\pard\\sa200\\sl276\\slmult1\\f0\\fs22\\lang7 Gespr\\'e4ch mit dem Planungsb\\'fcro am 3.5.\\par\r\n"
    "Ma\\'dfe siehe {{\\field{\\*\\fldinst{HYPERLINK \"https://example.org/plan?a=1&b=2\" }}{\\fldrslt{\\ul\\cf1\\cf1\\ul "
    "Planunterlagen}}}}\\f0\\fs22  und Anlage.\\par\r\n"
    "{\\pntext\\f1\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0{\\pntxtb\\'B7}}\\fi-360\\li720 Punkt eins\\par\r\n"
    "\\pard\\sa200\\sl276\\slmult1 Kosten: 1.200 \\u8364? netto\\par\r\n"
    "}\r\n";

// As LibreOffice writes it: style sheet, info, page styles, \u with a \'hh
// fallback, a field without \* groups around its instruction.
const char* kLibreOfficeRtf =
    "{\\rtf1\\ansi\\deff3\\adeflang1025\n"
    "{\\fonttbl{\\f0\\froman\\fprq2\\fcharset0 Times New Roman;}{\\f3\\fswiss\\fprq2\\fcharset0 Liberation Sans"
    "{\\*\\falt Arial};}}\n"
    "{\\colortbl;\\red0\\green0\\blue0;\\red0\\green0\\blue128;}\n"
    "{\\stylesheet{\\s0\\snext0\\dbch\\af7\\langfe2052\\loch\\f3\\fs24\\lang1031 Normal;}\n"
    "{\\*\\cs15\\snext15\\cf2\\ul\\ulc0\\langfe255\\alang255\\lang255 Internet Link;}\n"
    "}{\\*\\generator LibreOffice/7.4.7.2$Linux_X86_64 LibreOffice_project/40$Build-2}{\\info{\\creatim\\yr2024"
    "\\mo3\\dy5\\hr10\\min2}{\\revtim\\yr2024\\mo3\\dy5\\hr10\\min4}}{\\*\\userprops}\\deftab709\n"
    "\\hyphauto1\\viewscale100\n"
    "{\\*\\pgdsctbl\n{\\pgdsc0\\pgdscuse451\\pgwsxn11906\\pghsxn16838 Default Page Style;}}\n"
    "\\formshade{\\*\\pgdscno0}\\paperh16838\\paperw11906\\sectd\\sbknone\\pgndec\n"
    "{\\*\\ftnsep\\chftnsep}\\pgndec\\pard\\plain \\s0\\loch\\f3\\fs24 {\\rtlch \\ltrch\\loch Zulauf\\u252\\'fc"
    "berwachung: Proben }{\\field{\\*\\fldinst HYPERLINK \"file:///home/planer/Proben%202024.ods\" }{\\fldrslt "
    "{\\rtlch \\ltrch\\loch\\cf2\\ul Probenliste}}}{\\rtlch \\ltrch\\loch  anbei.}\n"
    "\\par \\pard\\plain \\s0\\loch\\f3\\fs24 {\\rtlch \\ltrch\\loch \\u8222\\'84Stra\\u223\\'dfe\\u8220\\'93}\n"
    "\\par }";

}  // namespace

TEST(RtfNotes, RoundTripKeepsTextParagraphsAndLinks)
{
    const Notes notes = sampleNotes();
    const std::string rtf = writeRtf(notes);
    EXPECT_EQ(rtf.rfind("{\\rtf1\\ansi\\ansicpg1252", 0), 0u);
    // Every character outside ASCII has to leave as an escape, so no byte reaches 0x80.
    for (char c : rtf) ASSERT_LT(static_cast<unsigned char>(c), 0x80u) << "RTF is 7-bit";
    EXPECT_NE(rtf.find("Gespr\\'e4ch"), std::string::npos);
    EXPECT_NE(rtf.find("\\'80"), std::string::npos);          // the euro sign is in code page 1252
    EXPECT_NE(rtf.find("\\u8804?"), std::string::npos);       // '≤' is not
    EXPECT_NE(rtf.find("\\u-10179?\\u-8704?"), std::string::npos);  // U+1F600 as a surrogate pair
    EXPECT_NE(rtf.find("{\\field{\\*\\fldinst{HYPERLINK \"file:///home/planer/Pl\\'e4ne/NKB 1.pdf\"}}"),
              std::string::npos);

    Notes back;
    std::string err;
    ASSERT_TRUE(keepMessage(readRtf(rtf, back), err)) << err;
    // Equality covers every paragraph, run text and url.
    EXPECT_EQ(back, notes);

    Notes empty;
    // Empty notes written and read back stay empty, with no empty paragraph added.
    ASSERT_TRUE(keepMessage(readRtf(writeRtf(Notes{}), empty), err)) << err;
    EXPECT_TRUE(empty.empty());
}

TEST(RtfNotes, ForeignRtfShowsItsText)
{
    Notes n;
    std::string err;
    ASSERT_TRUE(keepMessage(readRtf(kWordPadRtf, n), err)) << err;
    Notes expected;
    expected.addParagraph("Gespräch mit dem Planungsbüro am 3.5.");
    expected.paragraphs.push_back(para({{"Maße siehe ", ""},
                                        {"Planunterlagen", "https://example.org/plan?a=1&b=2"},
                                        {" und Anlage.", ""}}));
    expected.addParagraph("Punkt eins");
    expected.addParagraph("Kosten: 1.200 € netto");
    EXPECT_EQ(n, expected);

    // n is reused; the expected value holds only the LibreOffice paragraphs, so reading replaces
    // the notes instead of appending to them.
    ASSERT_TRUE(keepMessage(readRtf(kLibreOfficeRtf, n), err)) << err;
    expected = {};
    expected.paragraphs.push_back(para({{"Zulaufüberwachung: Proben ", ""},
                                        {"Probenliste", "file:///home/planer/Proben%202024.ods"},
                                        {" anbei.", ""}}));
    expected.addParagraph("„Straße“");
    EXPECT_EQ(n, expected);
}

TEST(RtfNotes, SkipsUnknownGroupsBinaryAndUnicodeFallbacks)
{
    struct {
        const char* rtf;
        const char* text;
    } cases[] = {
        {"{\\rtf1 A{\\*\\unbekannt geheim {\\b fett}}B}", "AB"},
        {"{\\rtf1 A{\\pict\\wmetafile8 0a0b{\\*\\blipuid 12}}B{\\object{\\*\\objdata 01}}C}", "ABC"},
        {"{\\rtf1 A\\bin4 {}}xB}", "AB"},  // binary data may hold braces
        {"{\\rtf1 \\uc2\\u8364 EUR \\uc0\\u8364 D}", "€R €D"},
        {"{\\rtf1 {\\uc3\\u228 a}b\\u228\\'e4}", "äbä"},  // a group end stops the skipping
        {"{\\rtf1 \\u-10179?\\u-8704?|\\u-10179?x}", "😀|\xEF\xBF\xBDx"},
        {"{\\rtf1 {\\xyzzy Text bleibt}\\foo-123 E\\~F\\-G\\_H}", "Text bleibtE\xC2\xA0" "FG\xE2\x80\x91H"},
        {"{\\rtf1 Zeile\\line zwei\\tab drei\\emdash vier\\'zz}", "Zeile\nzwei\tdrei—vierzz"},
        {"{\\rtf1 raw \xe4\xfc}", "raw äü"},
        {"{\\rtf1 A}trailing {\\par junk}", "A"},
        {"{\\rtf1 {\\field{\\*\\fldinst PAGE}{\\fldrslt 3}} Seiten}", "3 Seiten"},
        {"{\\rtf1 unclosed {\\b group", "unclosed group"},
    };
    for (auto& c : cases) {
        Notes n;
        std::string err;
        ASSERT_TRUE(keepMessage(readRtf(c.rtf, n), err)) << c.rtf << ": " << err;
        EXPECT_EQ(n.plainText(), c.text) << c.rtf;
        // No case may produce a link, not even the PAGE field.
        for (auto& p : n.paragraphs)
            for (auto& r : p.runs) EXPECT_TRUE(r.url.empty()) << c.rtf;
    }

    Notes n;
    // The \l switch turns the target into a url that begins with #.
    ASSERT_TRUE(readRtf("{\\rtf1 {\\field{\\*\\fldinst HYPERLINK \\\\l \"Abschnitt 2\"}{\\fldrslt dort}}}", n));
    ASSERT_EQ(n.paragraphs.size(), 1u);
    EXPECT_EQ(n.paragraphs[0].runs, (std::vector<NoteRun>{{"dort", "#Abschnitt 2"}}));
}

TEST(RtfNotes, HostileInputIsRefusedOrReadSafely)
{
    // 100000 nested groups must be refused with a message naming the nesting, and the notes read
    // into must keep their old paragraph.
    const std::string deep = "{\\rtf1 " + std::string(100000, '{') + "x" + std::string(100000, '}') + "}";
    Notes keep;
    keep.addParagraph("bisher");
    std::string err;
    EXPECT_FALSE(keepMessage(readRtf(deep, keep), err));
    EXPECT_NE(err.find("verschachtelt"), std::string::npos) << err;
    EXPECT_EQ(keep.plainText(), "bisher");

    // 200 inner levels are still accepted, so the nesting limit lies between these two depths.
    const std::string fine = "{\\rtf1 " + std::string(200, '{') + "tief" + std::string(200, '}') + "}";
    Notes n;
    ASSERT_TRUE(keepMessage(readRtf(fine, n), err)) << err;
    EXPECT_EQ(n.plainText(), "tief");

    // Input that is not RTF is refused, and the message is not empty.
    EXPECT_FALSE(keepMessage(readRtf("kein rtf", n), err));
    EXPECT_FALSE(err.empty());

    // Every prefix of real documents reads without fault.
    for (const std::string& doc : {writeRtf(sampleNotes()), std::string(kWordPadRtf), std::string(kLibreOfficeRtf)})
        for (size_t len = 0; len <= doc.size(); ++len) {
            Notes part;
            // The result is ignored here; each cut-off prefix only has to return.
            readRtf(std::string_view(doc).substr(0, len), part);
        }
    ASSERT_TRUE(keepMessage(readRtf("{\\rtf1 \\u99999999999999 \\bin999999999 x", n), err)) << err;
}

TEST(RtfNotes, NotesFilesAndPlainText)
{
    // A fresh directory for this test, removed again at its end.
    const fs::path dir = makeScratchDir("velmora-notes-");
    const std::string qdx = (dir / "calc.qdx").string();
    std::string err;

    ASSERT_TRUE(keepMessage(saveNotesFile(qdx, sampleNotes()), err)) << err;
    // Saved notes are RTF from the first byte on.
    EXPECT_EQ(slurp(qdx).rfind("{\\rtf1", 0), 0u);
    Notes back;
    ASSERT_TRUE(keepMessage(loadNotesFile(qdx, back), err)) << err;
    EXPECT_EQ(back, sampleNotes());

    // An empty memo is written too and reads back empty.
    ASSERT_TRUE(keepMessage(saveNotesFile(qdx, Notes{}), err)) << err;
    ASSERT_TRUE(keepMessage(loadNotesFile(qdx, back), err)) << err;
    EXPECT_TRUE(back.empty());

    // A notes file of plain text (Windows-1252) is read line by line.
    std::ofstream((dir / "plain.qdx").string(), std::ios::binary) << "Zeile eins\r\nZeile zwei mit \xe4\r\n\r\nvier";
    // Each \r\n ends a line, and the blank line gives the empty third paragraph.
    ASSERT_TRUE(keepMessage(loadNotesFile((dir / "plain.qdx").string(), back), err)) << err;
    ASSERT_EQ(back.paragraphs.size(), 4u);
    EXPECT_EQ(back.plainText(), "Zeile eins\nZeile zwei mit ä\n\nvier");

    // A missing folder is not created; the save fails and the message names the folder.
    EXPECT_FALSE(keepMessage(saveNotesFile((dir / "fehlt" / "x.qdx").string(), sampleNotes()), err));
    EXPECT_NE(err.find("fehlt"), std::string::npos) << err;
    EXPECT_FALSE(keepMessage(saveNotesFile("", sampleNotes()), err));
    EXPECT_FALSE(keepMessage(loadNotesFile((dir / "nein.qdx").string(), back), err));
    // A directory given as a notes file is refused.
    EXPECT_FALSE(keepMessage(loadNotesFile(dir.string(), back), err));  // a folder

    std::vector<std::string> names;
    for (auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    // Sorted, because directory_iterator returns entries in no set order; only the two saved files
    // may remain after all the saves and failed saves.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"calc.qdx", "plain.qdx"}));  // no temporaries
    fs::remove_all(dir);
}

TEST(RtfNotes, DetectsLinksInPlainText)
{
    Notes n = notesFromPlainText(
        "Plan: file:///home/p/plan a.pdf, Web https://example.org/a_b. Mail mailto:x@y.de\nxhttp://nein http://");
    detectLinks(n);
    ASSERT_EQ(n.paragraphs.size(), 2u);
    EXPECT_EQ(n.paragraphs[0].runs, (std::vector<NoteRun>{{"Plan: ", ""},
                                                          {"file:///home/p/plan", "file:///home/p/plan"},
                                                          {" a.pdf, Web ", ""},
                                                          {"https://example.org/a_b", "https://example.org/a_b"},
                                                          {". Mail ", ""},
                                                          {"mailto:x@y.de", "mailto:x@y.de"}}));
    EXPECT_EQ(n.paragraphs[1].runs, (std::vector<NoteRun>{{"xhttp://nein http://", ""}}));
}

TEST(RtfNotes, HtmlForTheRichTextEdit)
{
    const Notes notes = sampleNotes();
    const std::string html = notesToHtml(notes);
    // Inside href, & and the quote become entities, while the backslash is kept as it is.
    EXPECT_NE(html.find("<a href=\"https://example.org/a131?x=1&amp;y=&quot;2&quot;\\z\">Ostrel</a>"),
              std::string::npos);
    EXPECT_EQ(notesFromHtml(html), notes);

    Notes spaced;
    spaced.addParagraph("  zwei  Leerzeichen <b>&amp;</b> ");
    // Leading, doubled and trailing spaces, and text that looks like markup, must survive the HTML
    // round trip.
    EXPECT_EQ(notesFromHtml(notesToHtml(spaced)), spaced);

    // What a rich-text edit exports.
    const char* qt =
        "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0//EN\" \"http://www.w3.org/TR/REC-html40/strict.dtd\">\n"
        "<html><head><meta name=\"qrichtext\" content=\"1\" /><meta charset=\"utf-8\" /><style type=\"text/css\">\n"
        "p, li { white-space: pre-wrap; }\nhr { height: 1px; border-width: 0; }\n"
        "</style></head><body style=\" font-family:'DejaVu Sans'; font-size:9pt; font-weight:400;\">\n"
        "<p style=\" margin-top:0px; margin-bottom:0px;\">Siehe <a href=\"file:///home/x/Bericht%20A.pdf\">"
        "<span style=\" text-decoration: underline; color:#0000ff;\">Bericht</span></a> &amp; Anlage</p>\n"
        "<p style=\"-qt-paragraph-type:empty; margin-top:0px;\"><br /></p>\n"
        "<p style=\" margin-top:0px;\">Zeile 1<br />Zeile 2 &lt;&gt; &#228;&#x20AC;&unbekannt;</p>\n"
        "<ul><li>Punkt</li></ul><div><p>innen</p></div></body></html>";
    // The span styling is dropped but the link is kept; the empty paragraph holding br stays an
    // empty paragraph; br inside a paragraph becomes a newline; numeric entities are decoded and
    // an unknown entity is kept literally; li and a p inside a div each become a paragraph.
    Notes expected;
    expected.paragraphs.push_back(
        para({{"Siehe ", ""}, {"Bericht", "file:///home/x/Bericht%20A.pdf"}, {" & Anlage", ""}}));
    expected.addParagraph("");
    expected.addParagraph("Zeile 1\nZeile 2 <> ä€&unbekannt;");
    expected.addParagraph("Punkt");
    expected.addParagraph("innen");
    EXPECT_EQ(notesFromHtml(qt), expected);

    const char* emptyEdit =
        "<html><head><style>p{}</style></head><body>\n<p style=\"-qt-paragraph-type:empty;\"><br /></p></body></html>";
    // A lone empty paragraph reads as no notes at all, while the empty paragraph in the middle of
    // the text above is kept.
    EXPECT_TRUE(notesFromHtml(emptyEdit).empty());
    EXPECT_TRUE(notesFromHtml("").empty());
}
