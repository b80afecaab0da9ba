/*
 * Keeps a window of at most righeFinestra_ grid rows over the place records, numbered 1 to
 * NumLocalita and read through a SorgenteLuoghi. It tracks a highlighted row (cursore_), the last
 * record read (recordCorrente_) and a scroll-bar thumb (pollice_, 0 to NumLocalita). Line and page
 * moves shift the cursor inside the window and reload it only at its edges. Releasing the thumb
 * reloads the window where it was let go. Each fill empties the code, variation, variation-number
 * and record-number lists and refills them row by row beside the name and province grid.
 */
#include "window/FinestraLuoghi.h"

#include <algorithm>

#include "places/Archivio.h"

namespace brevando::finestra {

using namespace brevando::luoghi;

int SorgenteArchivio::NumLocalita() const {
    return archivio_.NumLocalita();
}

TLocalita SorgenteArchivio::LeggiLocalita(int numero) {
    return archivio_.Record(numero);
}

FinestraLuoghi::FinestraLuoghi(SorgenteLuoghi& sorgente, int righe)
    : sorgente_(sorgente), righeFinestra_(righe) {}

int FinestraLuoghi::Limita(int posizione) const {
    // The max keeps the upper bound at zero or above, as std::clamp requires, and the thumb may
    // reach NumLocalita itself.
    return std::clamp(posizione, 0, std::max(0, NumLocalita()));
}

void FinestraLuoghi::ImpostaPollice(int posizione) {
    pollice_ = Limita(posizione);
}

void FinestraLuoghi::SvuotaElenchi() {
    elencoCodici_.clear();
    elencoVariazione_.clear();
    elencoNumVariazione_.clear();
    elencoNumeri_.clear();
}

void FinestraLuoghi::Scrivi(int riga, const TLocalita& luogo, int record) {
    elencoCodici_.push_back(luogo.Codice);
    elencoNumeri_.push_back(record);
    elencoNumVariazione_.push_back(std::to_string(luogo.NumVariazione));
    elencoVariazione_.push_back(luogo.Variazione);
    // The grid only grows here: after a failed read the rows of the former window
    // stay below the new ones.
    if (NumRighe() < riga + 1)
        righe_.resize(static_cast<std::size_t>(riga) + 1);
    righe_[static_cast<std::size_t>(riga)] = {luogo.Nome, luogo.Provincia};
}

void FinestraLuoghi::RiempiFinestra(int inizio) {
    // The grid never has fewer than one row; its first row keeps its cells until rewritten.
    righe_.resize(1);
    cursore_ = 0;
    SvuotaElenchi();
    const int n = NumLocalita();
    for (int record = std::max(1, inizio), riga = 0; record <= n && riga < righeFinestra_;
         ++record, ++riga) {
        Scrivi(riga, sorgente_.LeggiLocalita(record), record);
        pollice_ = Limita(record - 1);
        recordCorrente_ = record;
    }
}

int FinestraLuoghi::Riempi(int a, bool seguiCursore) {
    SvuotaElenchi();
    const int n = NumLocalita();
    int riga = 0;
    for (int record = std::max(1, a); record <= n && riga < righeFinestra_; ++record, ++riga) {
        Scrivi(riga, sorgente_.LeggiLocalita(record), record);
        recordCorrente_ = record;
        // When it follows the cursor, the thumb moves by the rows the highlight crossed, and the
        // cursor ends on the last row written.
        if (seguiCursore)
            SpostaCursore(riga);
    }
    return riga;
}

void FinestraLuoghi::RicaricaAvanti(int a) {
    // A short fill near the end is redone so the last page is full. With 100 records and 10 rows,
    // a start of 95 writes 6 rows, so records 91 to 100 are read instead.
    if (Riempi(a, true) < righeFinestra_) {
        Riempi(NumLocalita() - righeFinestra_ + 1, true);
    }
}

void FinestraLuoghi::RicaricaSemplice(int a) {
    SvuotaElenchi();
    const int primo = std::max(1, a);
    const int ultimo = std::min(primo + righeFinestra_ - 1, NumLocalita());
    for (int record = primo; record <= ultimo; ++record) {
        Scrivi(record - primo, sorgente_.LeggiLocalita(record), record);
        recordCorrente_ = record;
    }
}

void FinestraLuoghi::SpostaCursore(int riga) {
    pollice_ = Limita(pollice_ + riga - rigaEvidenziata_);
    cursore_ = riga;
    rigaEvidenziata_ = riga;
}

void FinestraLuoghi::PortaCursore(int riga) {
    cursore_ = std::clamp(riga, 0, std::max(0, Ultima()));
}

void FinestraLuoghi::MossaInterna(OrigineMossa origine, int nuovaRiga) {
    const int prima = pollice_;
    const int passo = nuovaRiga > cursore_ ? 1 : -1;
    SpostaCursore(nuovaRiga);
    // The scroll bar's own step decides where its thumb goes.
    if (origine == OrigineMossa::Barra)
        pollice_ = Limita(prima + passo);
}

void FinestraLuoghi::LineaGiu(OrigineMossa origine) {
    if (cursore_ < Ultima()) {
        MossaInterna(origine, cursore_ + 1);
        return;
    }
    // At the last row the window slides by one record. Showing 11 to 20 in 10 rows, it reloads
    // from 12; at the end of the list RicaricaAvanti keeps the last full page.
    RicaricaAvanti(recordCorrente_ - righeFinestra_ + 2);
    pollice_ = Limita(recordCorrente_);
}

void FinestraLuoghi::LineaSu(OrigineMossa origine) {
    if (cursore_ > 0) {
        MossaInterna(origine, cursore_ - 1);
        return;
    }
    // At the first row the window shifts back one record. Showing 11 to 20, it reloads 10 to 19,
    // and the cursor stays on row 0.
    const int primo = std::max(1, recordCorrente_ - righeFinestra_);
    RicaricaSemplice(primo);
    pollice_ = Limita(primo - 1);
}

void FinestraLuoghi::PaginaGiu(OrigineMossa origine) {
    if (cursore_ < Ultima()) {
        MossaInterna(origine, Ultima());
        return;
    }
    RicaricaAvanti(recordCorrente_ + 1);
    pollice_ = Limita(recordCorrente_);
}

void FinestraLuoghi::PaginaSu(OrigineMossa origine) {
    if (cursore_ > 0) {
        MossaInterna(origine, 0);
        return;
    }
    // This loads the previous page: showing 21 to 30 in 10 rows gives 11 to 20, and the thumb goes
    // to 10.
    const int primo = std::max(1, recordCorrente_ - 2 * righeFinestra_ + 1);
    RicaricaSemplice(primo);
    pollice_ = Limita(primo - 1);
}

void FinestraLuoghi::RilasciaPollice(int posizione) {
    const int n = NumLocalita();
    int p = posizione;
    // A thumb released in the first 2% of the list snaps to the start, and in the last 1% to the
    // end. With 1000 records and 10 rows, 995 becomes 999, which reads one row and so falls back
    // to 990, filling 991 to 1000.
    if (p < n / 50)
        p = 0;
    if (p > n - n / 100)
        p = n - 1;
    p = std::max(0, p);
    if (Riempi(p + 1, false) < righeFinestra_) {
        p = std::max(0, n - righeFinestra_);
        Riempi(p + 1, false);
    }
    pollice_ = Limita(p);
}

}  // namespace brevando::finestra
