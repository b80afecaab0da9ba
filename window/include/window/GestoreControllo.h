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
    void MostraMessaggio(std::string_view testo, TipoMessaggio tipo) override;
    void MostraLuogo(std::string_view nome, std::string_view provincia) override;
    void MostraProvincia(std::string_view nomeProvincia) override;
    void CancellaLuogo() override;
    void MostraDati(std::string_view cognome, std::string_view nome, std::string_view data,
                    std::string_view sesso) override;

private:
    TFiscale& f_;
};
