/*
 * Filters text typed or pasted into a one-line record field. Pasted line breaks and tabs become
 * blanks, and control characters are dropped. Characters Windows-1252 cannot hold are refused and
 * named in a hint. What remains is cut to the room TypedLimit leaves.
 */
#include "shell/record_text_edit.h"

#include "core/text_util.h"

namespace velmora {

TRecordTextEdit::TRecordTextEdit(QWidget* parent) : TInputEdit(parent) {}

QString TRecordTextEdit::Admit(const QString& s)
{
    QString out;
    QString refused;
    for (const char32_t cp : s.toUcs4()) {
        // Control characters have no place in a one-line text: dropped without a word.
        if (cp < 0x20 || (cp >= 0x7F && cp < 0xA0)) continue;
        if (fitsCp1252(cp)) out += QString::fromUcs4(&cp, 1);
        else NoteRefused(refused, cp);
    }
    ShowRefusedHint(refused,
                    tr("Das Zeichen „%1“ kann in der Datei nicht gespeichert werden und wird nicht übernommen."),
                    tr("Die Zeichen „%1“ können in der Datei nicht gespeichert werden und werden nicht übernommen."));
    if (FTypedLimit > 0) {
        // For example, a limit of 10 and a TextWithoutSelection length of 7 leave 3, so a
        // 5-character paste keeps only its first 3.
        const qsizetype room = FTypedLimit - TextWithoutSelection().size();
        if (room <= 0) return {};
        if (out.size() > room) out.truncate(room);
    }
    return out;
}

QString TRecordTextEdit::FilterTyped(const QString& typed) { return Admit(typed); }

QString TRecordTextEdit::FilterPaste(const QString& pasted)
{
    QString s = pasted;
    // CRLF is replaced first, so one Windows line break becomes one blank, not two.
    s.replace(QLatin1String("\r\n"), QLatin1String(" "));
    for (QChar& ch : s)
        if (ch == u'\n' || ch == u'\r' || ch == u'\t') ch = u' ';
    return Admit(s);
}

}  // namespace velmora
