// THtmlLabel: a label that renders a small HTML fragment (bold, subscript,
// superscript, font colour, links).  The text is held as lines: reading it
// gives every line followed by a line break, and each line break in a written
// text starts a new line on screen, once: a line that ends with a break
// element of its own ("...<br></font>", as the topic messages do) is not
// broken twice, and the last line's own break leaves no empty line below.
// A clicked link is reported through QLabel::linkActivated with its raw href.
#pragma once

#include <QLabel>
#include <QStringList>

namespace velmora {

class THtmlLabel : public QLabel {
    Q_OBJECT
    Q_PROPERTY(QString HTMLText READ HTMLText WRITE SetHTMLText)

public:
    explicit THtmlLabel(QWidget* parent = nullptr);
    // A label showing html (as SetHTMLText).
    THtmlLabel(const QString& html, QWidget* parent);

    // The lines, each followed by "\n" ("" when there are none).
    QString HTMLText() const;
    // Splits s at CR LF, LF or CR (a final line break makes no empty line).
    void SetHTMLText(const QString& s);
    const QStringList& Lines() const { return FLines; }

    // Widen (never narrow below minimumWidth) to fit the text.
    void SetAutoWidth(bool on);

protected:
    void changeEvent(QEvent* e) override;

private:
    void Render();
    void UnhintFont();

    QStringList FLines;
    bool FAutoWidth = false;
    int FMinWidth = 0;
};

}  // namespace velmora
