#pragma once
// Calculation mode: the checks and the computation of "&Calcola", "&Altro Codice",
// the fields' change handlers that withdraw a computed code, the sex and date
// fields, Enter walking the fields, and the two print commands.

namespace brevando::luoghi {
class Archivio;
}
class QAction;
class QPushButton;
class QWidget;
namespace brevando::stampa {
struct DatiStampa;
}
namespace brevando::motore {
enum class CampoCalcolo;
}

namespace brevando::finestra {

using namespace brevando::luoghi;
using namespace brevando::stampa;
using namespace brevando::motore;

class CampoData;
class CampoMaiuscolo;
struct LuogoScelto;
struct ServiziFinestra;

class GestoreCalcolo {
public:
    // What calculation mode works on: the person's fields, the code, the button that
    // takes the focus after a calculation and the two print commands.
    struct Controlli {
        CampoMaiuscolo* CCodice;
        CampoMaiuscolo* FCOG;
        CampoMaiuscolo* FNOM;
        CampoMaiuscolo* FSesso;
        CampoMaiuscolo* FLUONAS;
        CampoMaiuscolo* FPV;
        CampoData* FDATNAS;
        QPushButton* AltCod;
        QAction* VoceStampaDati;
        QAction* VoceStampaTesserino;
    };

    // scelto: the place chosen in the list, as the picker keeps it.
    GestoreCalcolo(const Controlli& controlli, const LuogoScelto& scelto, Archivio& luoghi,
                   const ServiziFinestra& servizi)
        : c_(controlli), scelto_(scelto), luoghi_(luoghi), servizi_(servizi) {}

    void CalCodClick();
    void AltCodClick();
    // FCOG, FNOM, FDATNAS changed: the code on screen no longer fits the data.
    void CampoCambiato();
    void FSessoChange();
    void FDATNASEnter();
    void FDATNASExit();
    // Enter in FCOG, FNOM, FSesso, FDATNAS.
    void InvioDa(const QWidget* campo);

    void StampaDatiAnagraficiClick();
    void StampaTesserinoClick();
    DatiStampa Dati() const;

    // Empties the code and disables the two print items.
    void TogliCodice();

private:
    void CompletaData();
    void MostraProvincia(const LuogoScelto& luogo);
    // The field that gets the focus after a failed check.
    QWidget* CampoDi(CampoCalcolo campo) const;

    const Controlli c_;
    const LuogoScelto& scelto_;
    Archivio& luoghi_;
    const ServiziFinestra& servizi_;
};

}  // namespace brevando::finestra
