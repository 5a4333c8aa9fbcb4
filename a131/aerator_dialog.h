// TDlgBel "Belüfterdaten": the aerator catalogue dialog.
//
// Holds the catalogue (AeratorCatalogue: the table dB and the file it came
// from), lists the designations, lets the user move through the rows with a
// navigator (first, previous, next, last, insert, delete, post) and edit the
// current row: designation and type under "Allgemeine Angaben", and on the
// page of the row's type its dimensions and its characteristics at maximum,
// mean and minimum loading.  Modeless; it lives as long as the design dialog.
//
// An edit is stored into the row when it is left (or on post, on a row
// change, on closing); closing the dialog writes a changed catalogue back to
// its file.  Messages (damaged numbers, failed writes) go to OnMessage.
#pragma once

#include "a131/calc/aerator_catalogue.h"

#include <QDialog>
#include <QList>

#include <functional>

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

    // Loads the catalogue file when it exists (pending edits are stored and a
    // changed catalogue is written first).  Returns the message for the user,
    // empty when all went well.
    QString Init(const QString& aFileName);
    // Stores the edits of the current row into the table; false (message
    // given) when an edit holds no number.
    bool Post();
    // FormClose: the edits are stored and a changed catalogue is written to
    // its file; a failure is reported, the table stays in memory.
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
    // Moves to row (after storing the edits); false when the edits hold no number.
    bool MoveTo(int row);
    void LoadRow();
    void FillGrid();
    void UpdateNavigator();
    // Stores one edit's text into its field of the current row.
    bool StoreEdit(const Binding& b);
    bool StoreType();
    QString FieldText(const QString& field) const;

    AeratorCatalogue FCatalogue;
    AeratorTypeNames FTypeNames;
    QList<Binding> FBindings;
    bool FLoading = false;
};

}  // namespace velmora
