#pragma once
// Check mode: the two mode switches, the check of a typed code with the window as
// the check's display, "&Altro Codice" of this mode and the code field.

#include "engine/Controllo.h"

class TFiscale;

class GestoreControllo : public VistaControllo {
public:
    explicit GestoreControllo(TFiscale& f) : f_(f) {}

    void ControlloCodiceFiscale1Click();
    void CalcoloCodiceFiscale1Click();
    void CCalCodClick();
    void CAltCodClick();
    void CCodiceEnter();
    void CCodiceExit();
    void CCodiceChange();

    // VistaControllo: what the check shows.
    void MostraMessaggio(const std::string& testo, TipoMessaggio tipo) override;
    void MostraLuogo(const std::string& nome, const std::string& provincia) override;
    void MostraProvincia(const std::string& nomeProvincia) override;
    void CancellaLuogo() override;
    void MostraDati(const std::string& cognome, const std::string& nome, const std::string& data,
                    const std::string& sesso) override;

private:
    TFiscale& f_;
};
