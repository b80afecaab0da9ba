#include "tools/Csv.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

std::vector<RigaCsv> LeggiRigheCsv(std::string_view testo, char separatore) {
    if (testo.starts_with("\xEF\xBB\xBF"))
        testo.remove_prefix(3);
    std::vector<RigaCsv> righe;
    RigaCsv riga;
    std::string campo;
    bool traVirgolette = false;
    bool rigaIniziata = false;

    auto chiudiRiga = [&] {
        if (rigaIniziata) {
            riga.push_back(std::move(campo));
            righe.push_back(std::move(riga));
        }
        riga.clear();
        campo.clear();
        rigaIniziata = false;
    };

    for (std::size_t i = 0; i < testo.size(); ++i) {
        const char c = testo[i];
        if (traVirgolette) {
            if (c != '"') {
                campo += c;
            } else if (i + 1 < testo.size() && testo[i + 1] == '"') {
                campo += '"';
                ++i;
            } else {
                traVirgolette = false;
            }
            continue;
        }
        if (c == separatore) {
            riga.push_back(std::move(campo));
            campo.clear();
            rigaIniziata = true;
            continue;
        }
        switch (c) {
            case '"':
                traVirgolette = true;
                rigaIniziata = true;
                break;
            case '\r':
                if (i + 1 < testo.size() && testo[i + 1] == '\n')
                    ++i;
                chiudiRiga();
                break;
            case '\n':
                chiudiRiga();
                break;
            default:
                campo += c;
                rigaIniziata = true;
        }
    }
    if (traVirgolette)
        throw std::runtime_error("virgolette non chiuse alla fine del testo");
    chiudiRiga();
    return righe;
}

TabellaCsv TabellaCsv::DaFile(const std::filesystem::path& percorso, char separatore) {
    std::ifstream in(percorso, std::ios::in | std::ios::binary);
    if (!in)
        throw std::runtime_error(percorso.string() + ": impossibile aprire il file");
    std::ostringstream contenuto;
    contenuto << in.rdbuf();
    if (in.bad())
        throw std::runtime_error(percorso.string() + ": errore di lettura");
    return DaTesto(contenuto.str(), percorso.filename().string(), separatore);
}

TabellaCsv TabellaCsv::DaTesto(std::string_view testo, std::string nome, char separatore) {
    TabellaCsv t;
    t.nome_ = std::move(nome);
    std::vector<RigaCsv> righe;
    try {
        righe = LeggiRigheCsv(testo, separatore);
    } catch (const std::runtime_error& e) {
        throw std::runtime_error(t.nome_ + ": " + e.what());
    }
    if (righe.empty())
        throw std::runtime_error(t.nome_ + ": tabella vuota, manca l'intestazione");
    t.intestazione_ = std::move(righe.front());
    t.righe_.assign(std::make_move_iterator(righe.begin() + 1),
                    std::make_move_iterator(righe.end()));
    return t;
}

std::size_t TabellaCsv::Colonna(std::string_view intestazione) const {
    for (std::size_t i = 0; i < intestazione_.size(); ++i) {
        if (intestazione_[i] == intestazione)
            return i;
    }
    throw std::runtime_error(nome_ + ": manca la colonna " + std::string(intestazione));
}
