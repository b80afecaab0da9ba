#pragma once
// Check mode: the check of a typed code with the window as the check's display,
// "&Altro Codice" of this mode and the code field.

#include <QString>
#include <optional>

#include "engine/Controllo.h"

namespace brevando::luoghi {
class Archivio;
}
class QAction;
class QLabel;
class QPushButton;

namespace brevando::finestra {

using namespace brevando::motore;
using namespace brevando::luoghi;

class CampoMaiuscolo;
struct ServiziFinestra;

class GestoreControllo : public VistaControllo {
public:
    // What check mode works on: the code, the labels of the decoded data, the button
    // that takes the focus after a correct code and the context menu's copy command.
    struct Controlli {
        CampoMaiuscolo* CCodice;
        QLabel* CCOG;
        QLabel* CNOM;
        QLabel* CSESSO;
        QLabel* CLUONAS;
        QLabel* CPV;
        QLabel* CDATNAS;
        QPushButton* CAltCod;
        QAction* CopiaCodice;
    };

    GestoreControllo(const Controlli& controlli, Archivio& luoghi, const ServiziFinestra& servizi)
        : c_(controlli), luoghi_(luoghi), servizi_(servizi) {}

    void CCalCodClick();
    void CAltCodClick();
    void CCodiceChange();

    // VistaControllo: what the check shows.
    void MostraMessaggio(std::string_view testo, TipoMessaggio tipo) override;
    void MostraLuogo(std::string_view nome, std::string_view provincia) override;
    void MostraProvincia(std::string_view nomeProvincia) override;
    void CancellaLuogo() override;
    void MostraDati(std::string_view cognome, std::string_view nome, std::string_view data,
                    std::string_view sesso) override;

private:
    // The messages of one check, shown as one box once the check is done.
    struct Raccolta {
        QString Testo;
        TipoMessaggio Tipo = TipoMessaggio::Informazione;
    };

    const Controlli c_;
    Archivio& luoghi_;
    const ServiziFinestra& servizi_;
    std::optional<Raccolta> raccolta_;
};

}  // namespace brevando::finestra
