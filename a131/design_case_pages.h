// Pages 7 to 9 of the design dialog, the design load case: nitrogen balance
// with denitrification (7), phosphorus removal (8), tank volume, sludge age
// and sludge production (9).  Page 6, the design inflow, is an inflow block
// (a131/load_case_blocks.h).
#pragma once

#include <QObject>

#include <array>

class QLabel;
class QStackedWidget;
class QWidget;

namespace velmora {

class TA131Dlg;
class TGroupPanel;
class TVarFrame2;
class TVarFrame3;

class TDesignCasePages : public QObject {
    Q_OBJECT

public:
    explicit TDesignCasePages(TA131Dlg* dlg);

    void Create07();
    void Create08();
    void Create09();
    void Load07();
    void Load08();
    void Load09();
    void Refresh07();
    void Refresh08();
    void Refresh09();

    // Page 7: the balance of the treatment goal on one of three sheets.
    QStackedWidget* nbNBilanz = nullptr;
    std::array<QLabel*, 3> stKNZB{}, stNHRx{}, stNXi{}, stNBM{};
    QLabel* storgNAN0 = nullptr;
    QLabel* stNH4an0 = nullptr;
    QLabel* stNH4AN1 = nullptr;
    QLabel* storgNan1 = nullptr;
    QLabel* stNn1 = nullptr;
    QLabel* stSNO3zb1 = nullptr;
    QLabel* stSNO3an_1 = nullptr;
    QLabel* storgNan2 = nullptr;
    QLabel* stNH4AN2 = nullptr;
    QLabel* stNN2 = nullptr;
    QLabel* stSNO3ZB2 = nullptr;
    QLabel* st_SNO3an = nullptr;
    QLabel* st_SNO3d = nullptr;
    QLabel* stDeniKap = nullptr;
    QLabel* stSNO3AN2 = nullptr;
    QStackedWidget* pcDeni = nullptr;
    QLabel* st_RF = nullptr;
    QLabel* st_QKask = nullptr;
    QLabel* st_TT = nullptr;
    std::array<TVarFrame3*, 3> VarSorgNan{};
    std::array<TVarFrame3*, 3> VarSNH4an{};  // [0] unused: carbon removal has no ammonium target
    TVarFrame2* Var_SNO3an = nullptr;
    TVarFrame3* VarVDV = nullptr;
    TVarFrame2* VarExtC = nullptr;

    // Page 8: balance sheets (nbPElim1) and input sheets (nbPElim).
    QStackedWidget* nbPElim1 = nullptr;
    QStackedWidget* nbPElim = nullptr;
    std::array<QLabel*, 2> stCPzb{}, stXPBM{}, stXPBioP{}, stSPO4an{};
    QLabel* stPF_1 = nullptr;
    QLabel* stFM_1 = nullptr;
    TVarFrame3* VarVMB_0 = nullptr;
    TVarFrame3* VarVMB_2 = nullptr;
    TVarFrame2* Var_SPO4an_1 = nullptr;
    TVarFrame2* Var_SPO4an_2 = nullptr;

    // Page 9.
    TGroupPanel* pnlVBB = nullptr;
    TGroupPanel* pnlVAS = nullptr;
    TVarFrame3* VarVBB = nullptr;
    TVarFrame3* VarVAS = nullptr;
    QLabel* st_TTS = nullptr;
    QLabel* stTTS = nullptr;
    QLabel* lbTTS = nullptr;
    QLabel* stTSBB = nullptr;
    QWidget* pnlSF0 = nullptr;
    QLabel* st_SF = nullptr;
    QLabel* stSF = nullptr;
    QLabel* lbSF = nullptr;
    QWidget* pnlVNVD0 = nullptr;
    QLabel* stVN0 = nullptr;
    QLabel* stVD0 = nullptr;
    QWidget* pnlOCAS = nullptr;
    QLabel* stOCAS = nullptr;
    QLabel* stUesC = nullptr;
    QLabel* stUesX = nullptr;
    QLabel* stUesP = nullptr;
    QLabel* stUesF = nullptr;
    QLabel* stUes = nullptr;
    QLabel* lbUes = nullptr;  // heading of the sludge production

private:
    TA131Dlg* FDlg;
};

}  // namespace velmora
