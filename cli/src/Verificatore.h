#pragma once
// One check of a typed code, as check mode does it: the code is turned to
// capitals, its length is tested, then ControllaCodice reports to this object in
// place of the window's labels and message boxes.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "TestoBreve.h"
#include "engine/Controllo.h"
#include "places/Archivio.h"

namespace brevando::cli {

using namespace brevando::motore;
using namespace brevando::luoghi;

// What the window would show at the end of the check. Texts are Windows-1252.
struct EsitoControllo {
    bool Corretto = false;
    bool DatiMostrati = false;  // surname letters, name letters, date and sex
    TestoBreve<3> Cognome, Nome;
    TestoBreve<10> Data;  // "dd/MM/yyyy"
    TestoBreve<1> Sesso;
    bool LuogoMostrato = false;
    // The place shown and its province's name (empty when none was shown), as views
    // valid until the next check and while the database lives.
    std::string_view Luogo, Provincia, NomeProvincia;
    // The messages in the order they were shown, as views valid until the next check
    // over the same database.
    std::vector<std::pair<TipoMessaggio, std::string_view>> Messaggi;
    std::size_t NumMessaggi = 0;  // entries of Messaggi in use (kept for reuse)
};

class Verificatore : private VistaControllo {
public:
    Verificatore(Archivio& dati, const DataOggi& oggi);

    // The typed code, UTF-8. Fills esito (its strings are reused from call to call).
    void Controlla(std::string_view codice, EsitoControllo& esito);

    // The code in capitals and Windows-1252, as the code field holds it.
    static std::string CodiceDelCampo(std::string_view codice);

private:
    void MostraMessaggio(std::string_view testo, TipoMessaggio tipo) override;
    void MostraLuogo(std::string_view nome, std::string_view provincia) override;
    void MostraProvincia(std::string_view nomeProvincia) override;
    void CancellaLuogo() override;
    void MostraDati(std::string_view cognome, std::string_view nome, std::string_view data,
                    std::string_view sesso) override;
    void Aggiungi(TipoMessaggio tipo, std::string_view testo);
    void CopiaLuogo(std::string_view nome, std::string_view provincia);
    void CopiaProvincia(std::string_view nomeProvincia);

    Archivio& dati_;
    DataOggi oggi_;
    EsitoControllo* esito_ = nullptr;
    std::string codice_;
    // A place, or a province name, shown with texts held elsewhere than in the database.
    std::string luogo_, provincia_, nomeProvincia_;
    // The copies of the messages, one for each entry of EsitoControllo::Messaggi, kept
    // for reuse.
    std::vector<std::string> messaggi_;
};

}  // namespace brevando::cli
