// TDlgBel "Belüfterdaten": the aerator catalogue dialog.
//
// Holds the catalogue (AeratorCatalogue: the table dB and the file it came
// from), lists the designations, lets the user move through the rows with a
// navigator (first, previous, next, last, insert, delete, post) and edit the
// current row: designation and type under "Allgemeine Angaben", and on the
// page of the row's type its dimensions and its characteristics at maximum,
// mean and minimum loading.  Modeless; it lives as long as the design dialog.
//
// What the user types is held for the current row until it is posted: by
// the post button, by moving to another row, or by a reload of the catalogue.
// A new row joins the table only when posted.  Closing the window (its close
// button or Escape) with changes not yet posted asks once whether to take them
// over; a new row with nothing entered is dropped without a question.  Only
// posted rows reach the file: closing writes a changed catalogue back.
// A text that is no number, a size the unit factor of the row's type is
// computed from (the length of a pipe or hose, the length and width of an
// area or strip) that is empty or not greater than 0, and a row whose air
// flow at minimum loading is not below that at maximum loading are refused
// with the reason; the type's other sizes may hold anything.
// Messages (refused values, damaged files, failed writes) go to OnMessage.
#pragma once

#include "a131/calc/aerator_catalogue.h"

#include <QDialog>
#include <QList>
#include <QMessageBox>

#include <functional>
#include <map>
#include <string>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QStackedWidget;
class QTableWidget;
class QToolButton;

namespace velmora {

class TDlgBel : public QDialog {
    Q_OBJECT

public:
    explicit TDlgBel(QWidget* parent = nullptr);
    ~TDlgBel() override;

    // Loads the catalogue file when it exists (the current row's changes are
    // posted and a changed catalogue is written first).  Returns the message
    // for the user, empty when all went well.
    QString Init(const QString& aFileName);
    // Posts the current row: what was typed is stored into the table, a new
    // row joins it (once something was entered).  False (message given,
    // nothing stored) when an edit holds no number or a value the catalogue
    // refuses, or the row's loading range is refused.
    bool Post();
    // Drops the current row's changes not yet posted (a new row disappears).
    void Cancel();
    // The current row is a new one that is not yet in the table.
    bool Inserting() const { return FInserting; }
    // The current row has changes not yet posted (a new row counts only when
    // something was entered).
    bool RowChanged() const;
    // FormClose: changes not posted are dropped, and a changed catalogue is
    // written to its file; a failure is reported, the table stays in memory.
    void FormClose();

    AeratorCatalogue& Catalogue() { return FCatalogue; }
    MemTable& dB() { return FCatalogue.dB; }
    QString FFileName() const { return QString::fromStdString(FCatalogue.fileName()); }
    // The type names as the program's texts give them, in list order.
    const AeratorTypeNames& TypeNames() const { return FTypeNames; }

    // Where the dialog's messages go (a message box when unset).
    std::function<void(const QString&)> OnMessage;
    // Asks before a row is deleted (a question box when unset).
    std::function<bool(const QString&)> OnConfirm;
    // Asks on closing whether changes not yet posted are taken over: Yes, No
    // or Cancel (stay open); a question box when unset.
    std::function<QMessageBox::StandardButton(const QString&)> OnCloseQuestion;

    // Controls.
    QTableWidget* DBGrid1 = nullptr;
    QToolButton* NavFirst = nullptr;
    QToolButton* NavPrior = nullptr;
    QToolButton* NavNext = nullptr;
    QToolButton* NavLast = nullptr;
    QToolButton* NavInsert = nullptr;
    QToolButton* NavDelete = nullptr;
    QToolButton* NavPost = nullptr;
    QGroupBox* gbAllgemein = nullptr;
    QLineEdit* edBEZ = nullptr;
    QComboBox* DBComboBox1 = nullptr;
    QStackedWidget* PageControl1 = nullptr;

    // The edit of a field on a type page (pages in list order), or null.
    QLineEdit* FieldEdit(int page, const QString& field) const;

signals:
    // Rows were inserted or deleted, or a designation changed.
    void CatalogueChanged();

public slots:
    void First();
    void Prior();
    void Next();
    void Last();
    void Insert();
    void Delete();
    // The page of the current row's type.
    void srcdDataChange();
    void DBComboBox1Change();

    // Closing by the window's close button or Escape: FormClose, then hide.
    void reject() override;

private:
    struct Binding {
        int page;  // -1: "Allgemeine Angaben"
        QString field;
        QLineEdit* edit;
    };

    void FormCreate();
    QWidget* CreateTypePage(int page);
    void Message(const QString& text);
    // Moves to a row of the list (posting the current row first; a new row
    // with nothing entered is dropped); false when the post failed.
    bool MoveTo(int gridRow);
    int GridRow() const;       // the current row's line in the list, -1 without rows
    // The list's current and selected line is the current row's.
    void ShowCurrentRowInGrid();
    int GridRowCount() const;  // the table's rows and a new row
    void LoadRow();
    void FillGrid();
    void UpdateNavigator();
    // An edit's text as a value of its field; false when it holds no number.
    bool ParseEdit(const Binding& b, FieldValue& value) const;
    // Takes one edit's text over as a change of the current row.
    bool TakeEdit(const Binding& b);
    void TakeType();
    bool TakeEdits();
    // The type of the current row with its changes (position among the
    // type names, -1 for a type not among them).
    int CurrentType() const;
    // Why the current row with its changes cannot be posted for the sizes
    // its type's unit factor is computed from or for its air flows at
    // minimum and maximum loading (*field: the field refused); empty when
    // it can.
    QString RowProblem(QString* field = nullptr) const;
    // A value for the current row: a change when it differs from the stored one.
    void SetPending(const std::string& field, const FieldValue& value);
    // The value the current row shows: its change, or what the table holds.
    FieldValue CurrentValue(const std::string& field) const;
    FieldValue StoredValue(const std::string& field) const;
    QString FieldText(const QString& field) const;

    AeratorCatalogue FCatalogue;
    AeratorTypeNames FTypeNames;
    QList<Binding> FBindings;
    bool FLoading = false;
    // The current row's changes not yet posted, by field.
    std::map<std::string, FieldValue> FPending;
    // A new row is being entered; it goes to the table at FInsertAt when posted.
    bool FInserting = false;
    int FInsertAt = 0;
};

}  // namespace velmora
