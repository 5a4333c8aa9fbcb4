// Input frames: a small panel that combines an HTML caption line
// (FBezeichnung), a prompt (FPrompt), a numeric edit (Edit, a TEditFloat) and
// an HTML unit label (FEinheit).  TVarFrame3 adds an HTML hint line
// (FHinweis) under the caption and SetLimits, which sets the edit's limits and
// the hint text in one call.  Pages bind their handlers to the frame's Edit
// (OnValidate, OnEnter); TMainDlg::FocusNamedControl focuses a frame's Edit
// when it is given the frame's name.
//
// The accessors delegate to the components: Bezeichnung, Hinweis and Einheit
// read the HTML lines each followed by "\n"; Value reads the edit's value of
// its last confirmation (the text is not converted) and writes it through
// TEditFloat::SetValue.
#pragma once

#include "shell/edit_float.h"
#include "shell/html_label.h"

#include <QFrame>
#include <QLabel>

namespace velmora {

// What both frames share.  Not used on its own.
class TVarFrameBase : public QFrame {
    Q_OBJECT
    Q_PROPERTY(QString Bezeichnung READ Bezeichnung WRITE SetBezeichnung)
    Q_PROPERTY(QString Prompt READ Prompt WRITE SetPrompt)
    Q_PROPERTY(QString Einheit READ Einheit WRITE SetEinheit)
    Q_PROPERTY(double Value READ ValueAsDouble WRITE SetValueAsDouble)

public:
    QString Bezeichnung() const { return FBezeichnung->HTMLText(); }
    void SetBezeichnung(const QString& s) { FBezeichnung->SetHTMLText(s); }
    QString Prompt() const { return FPrompt->text(); }
    void SetPrompt(const QString& s) { FPrompt->setText(s); }
    QString Einheit() const { return FEinheit->HTMLText(); }
    void SetEinheit(const QString& s) { FEinheit->SetHTMLText(s); }
    long double Value() const { return Edit->Value(); }
    void SetValue(long double x) { Edit->SetValue(x); }

    double ValueAsDouble() const { return static_cast<double>(Value()); }
    void SetValueAsDouble(double x) { SetValue(x); }

    // Components, in declared order (TVarFrame3 adds FHinweis after FBezeichnung).
    THtmlLabel* FBezeichnung = nullptr;
    TEditFloat* Edit = nullptr;
    QLabel* FPrompt = nullptr;
    THtmlLabel* FEinheit = nullptr;

protected:
    TVarFrameBase(QWidget* AOwner, int height, int lineTop);
    void resizeEvent(QResizeEvent* e) override;
    virtual void LayoutLines();
};

// Caption, prompt, edit and unit; 180 x 36.
class TVarFrame2 : public TVarFrameBase {
    Q_OBJECT

public:
    explicit TVarFrame2(QWidget* AOwner = nullptr);
};

// Caption, hint line, prompt, edit and unit; 180 x 55.
class TVarFrame3 : public TVarFrameBase {
    Q_OBJECT
    Q_PROPERTY(QString Hinweis READ Hinweis WRITE SetHinweis)

public:
    explicit TVarFrame3(QWidget* AOwner = nullptr);

    QString Hinweis() const { return FHinweis->HTMLText(); }
    void SetHinweis(const QString& s) { FHinweis->SetHTMLText(s); }

    // TEditFloat::SetLimits of Edit (limits rounded to Decimals places), then
    // the hint line := aText as given (an empty text clears it).
    void SetLimits(const QString& aText, long double aMin, long double aLo, long double aHi, long double aMax,
                   int Decimals);

    THtmlLabel* FHinweis = nullptr;

protected:
    void LayoutLines() override;
};

}  // namespace velmora
