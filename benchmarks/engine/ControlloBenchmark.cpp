// Speed of the whole check of a valid code over the real data files, with a view
// that shows nothing.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/Calcolo.h"
#include "engine/Controllo.h"
#include "places/ArchivioCodici.h"
#include "places/ArchivioLuoghi.h"
#include "places/FontiLuoghi.h"

namespace {

// The built data beside the program, or the folder named by BREVANDO_DATI.
const char* CartellaDati() {
    const char* cartella = std::getenv("BREVANDO_DATI");
    return cartella != nullptr && *cartella != '\0' ? cartella : BREVANDO_DATI;
}

class VistaMuta : public VistaControllo {
public:
    void MostraMessaggio(const std::string&, TipoMessaggio) override {}
    void MostraLuogo(const std::string&, const std::string&) override {}
    void MostraProvincia(const std::string&) override {}
    void CancellaLuogo() override {}
    void MostraDati(const std::string&, const std::string&, const std::string&,
                    const std::string&) override {}
};

std::unique_ptr<ArchivioCodici> ApriCodici() {
    auto aperto = ArchivioCodici::ApriCodici(CartellaDati());
    if (auto* codici = std::get_if<std::unique_ptr<ArchivioCodici>>(&aperto)) {
        return std::move(*codici);
    }
    std::fprintf(stderr, "No code files in %s\n", CartellaDati());
    std::exit(1);
}

// The same database held in memory, filled from the real files.
class FontiInMemoria : public FontiControllo {
public:
    FontiInMemoria(ArchivioLuoghi& luoghi, FontiLuoghi& file,
                   const std::vector<std::string>& codici) {
        for (int n = 1; n <= luoghi.NumLocalita(); ++n) luoghi_.push_back(file.LeggiLocalita(n));
        for (const std::string& codice : codici) {
            const std::string luogo = codice.substr(11, 4);
            if (const auto n = file.CercaCodice(luogo))
                posizioni_[luogo] = *n;
        }
        for (const LuogoControllo& l : luoghi_) {
            if (l.NumVariazione > 0)
                note_[l.Nome + l.Provincia] = file.NotaVariazione(l);
            if (const auto nome = file.CercaProvincia(l.Provincia))
                province_[l.Provincia] = *nome;
        }
    }
    std::optional<int> CercaCodice(std::string_view codice) override {
        const auto it = posizioni_.find(std::string(codice));
        if (it == posizioni_.end())
            return std::nullopt;
        return it->second;
    }
    LuogoControllo LeggiLocalita(int n) override { return luoghi_.at(static_cast<size_t>(n - 1)); }
    std::string NotaVariazione(const LuogoControllo& l) override {
        return note_[l.Nome + l.Provincia];
    }
    std::optional<std::string> CercaProvincia(std::string_view sigla) override {
        const auto it = province_.find(std::string(sigla));
        if (it == province_.end())
            return std::nullopt;
        return it->second;
    }

private:
    std::vector<LuogoControllo> luoghi_;
    std::unordered_map<std::string, int> posizioni_;
    std::unordered_map<std::string, std::string> note_;
    std::unordered_map<std::string, std::string> province_;
};

struct Dati {
    ArchivioLuoghi luoghi{CartellaDati()};
    std::unique_ptr<ArchivioCodici> codici;
    std::unique_ptr<FontiLuoghi> fonti;
    std::unique_ptr<FontiInMemoria> memoria;
    std::vector<std::string> validi;  // correct codes spread over the whole place file
};

Dati& CaricaDati() {
    static Dati* dati = [] {
        auto* d = new Dati();
        d->luoghi.ApriLocalita();
        d->codici = ApriCodici();
        d->fonti = std::make_unique<FontiLuoghi>(d->luoghi, *d->codici);
        const char* cognomi[] = {"ROSSI", "DE LUCA", "D'ANGELO", "BIANCHI"};
        const char* nomi[] = {"MARIO", "MARIA", "FRANCESCO", "GIULIA"};
        VistaMuta vista;
        for (int n = 1; n <= d->luoghi.NumLocalita(); ++n) {
            const std::string luogo = d->luoghi.LeggiLocalita(n).Codice;
            if (luogo.size() != 4)
                continue;
            const std::string codice =
                CalcolaCodice(cognomi[n % 4], nomi[n % 3], luogo, std::to_string(10 + n % 90),
                              std::to_string(1 + n % 12), std::to_string(1 + n % 28), n % 2 * 40);
            if (ControllaCodice(codice, vista, *d->fonti))
                d->validi.push_back(codice);
        }
        if (d->validi.empty()) {
            std::fprintf(stderr, "No valid code could be made from %s\n", CartellaDati());
            std::exit(1);
        }
        d->memoria = std::make_unique<FontiInMemoria>(d->luoghi, *d->fonti, d->validi);
        return d;
    }();
    return *dati;
}

void Controlla(benchmark::State& state, FontiControllo& fonti,
               const std::vector<std::string>& codici) {
    VistaMuta vista;
    size_t i = 0;
    for (auto _ : state) {
        const bool corretto = ControllaCodice(codici[i++ % codici.size()], vista, fonti);
        benchmark::DoNotOptimize(corretto);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["codici"] = static_cast<double>(codici.size());
}

// The check as the window runs it, the code files already open.
void BM_ControllaCodice_File(benchmark::State& state) {
    Dati& d = CaricaDati();
    Controlla(state, *d.fonti, d.validi);
}
BENCHMARK(BM_ControllaCodice_File);

// The same check over the database held in memory.
void BM_ControllaCodice_Memoria(benchmark::State& state) {
    Dati& d = CaricaDati();
    Controlla(state, *d.memoria, d.validi);
}
BENCHMARK(BM_ControllaCodice_Memoria);

// A whole check of the window: open the code files, check, release them.
void BM_ControllaCodice_ConApertura(benchmark::State& state) {
    Dati& d = CaricaDati();
    VistaMuta vista;
    size_t i = 0;
    for (auto _ : state) {
        auto codici = ApriCodici();
        FontiLuoghi fonti(d.luoghi, *codici);
        const bool corretto = ControllaCodice(d.validi[i++ % d.validi.size()], vista, fonti);
        benchmark::DoNotOptimize(corretto);
        codici->ChiudiCodici();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ControllaCodice_ConApertura);

}  // namespace
