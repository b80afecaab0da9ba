#pragma once
// Calculation mode: the checks and the computation of "&Calcola", "&Altro Codice",
// the fields' change handlers that withdraw a computed code, the sex and date
// fields, Enter walking the fields, and the two print commands.

class TFiscale;
struct DatiStampa;
struct LuogoScelto;
class QWidget;
enum class CampoCalcolo;

class GestoreCalcolo {
public:
    explicit GestoreCalcolo(TFiscale& f) : f_(f) {}

    void CalCodClick();
    void AltCodClick();
    // FCOG, FNOM, FDATNAS changed: the code on screen no longer fits the data.
    void CampoCambiato();
    void FSessoChange();
    void FSessoEnter();
    void FSessoExit();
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
    TFiscale& f_;
};
