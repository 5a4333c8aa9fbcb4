// TRecordTextEdit: a single-line edit for a text of the design record.
//
// The record stores its texts in Windows-1252: a character that code page
// cannot hold is refused as it is typed or pasted, with a short hint, so
// that nothing is replaced behind the user's back.  Pasted line breaks and
// tabs become blanks.  TypedLimit caps what typing and pasting can make of
// the text (characters, which are the encoded bytes once every character
// fits the code page); a longer text the program sets shows whole.
#pragma once

#include "shell/input_edit.h"

namespace velmora {

class TRecordTextEdit : public TInputEdit {
    Q_OBJECT

public:
    explicit TRecordTextEdit(QWidget* parent = nullptr);

    // At most this many characters can be typed or pasted; 0: no limit.
    int TypedLimit() const { return FTypedLimit; }
    void SetTypedLimit(int n) { FTypedLimit = n < 0 ? 0 : n; }

protected:
    QString FilterTyped(const QString& typed) override;
    QString FilterPaste(const QString& pasted) override;

private:
    // The characters of s the record can hold, cut to the room left; refused
    // characters are named in a hint.
    QString Admit(const QString& s);

    int FTypedLimit = 0;
};

}  // namespace velmora
