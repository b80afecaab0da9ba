#pragma once
// The window of the place picker: at most RigheFinestra consecutive records of the
// place file, the three per-row lists, the cursor, the highlighted row and the thumb
// of the scroll bar. Everything the picker does to them is computed here; the grid
// and the scroll bar on screen only show this state. No toolkit is involved.

#include <string>
#include <vector>

#include "places/Record.h"

namespace brevando::luoghi {
class Archivio;
}

namespace brevando::finestra {

using namespace brevando::luoghi;

// Where the window's records come from.
class SorgenteLuoghi {
public:
    virtual ~SorgenteLuoghi() = default;
    virtual int NumLocalita() const = 0;
    virtual TLocalita LeggiLocalita(int numero) = 0;  // 1 .. NumLocalita()
};

// The place file of the open archive.
class SorgenteArchivio : public SorgenteLuoghi {
public:
    explicit SorgenteArchivio(Archivio& archivio) : archivio_(archivio) {}
    int NumLocalita() const override;
    TLocalita LeggiLocalita(int numero) override;

private:
    Archivio& archivio_;
};

// Who moved the cursor inside the window: a key or click in the grid moves the
// thumb by the rows the cursor moved; the scroll bar moves it by one step.
enum class OrigineMossa { Griglia, Barra };

class FinestraLuoghi {
public:
    static constexpr int RigheFinestra = 5;

    struct Riga {
        std::string Nome;
        std::string Provincia;
    };

    explicit FinestraLuoghi(SorgenteLuoghi& sorgente, int righe = RigheFinestra);

    // The window after a search: records inizio, inizio + 1, ... (at most RigheFinestra).
    void RiempiFinestra(int inizio);

    // Navigation at the window's edges. A read error leaves what was done so far.
    void LineaGiu(OrigineMossa origine);
    void LineaSu(OrigineMossa origine);
    void PaginaGiu(OrigineMossa origine);
    void PaginaSu(OrigineMossa origine);
    void RilasciaPollice(int posizione);

    // A move of the grid's cursor: the thumb moves by as many rows as the cursor,
    // then the highlighted row follows the cursor.
    void SpostaCursore(int riga);
    // The cursor put on a row without touching the thumb (highlight rule, focus entry).
    void PortaCursore(int riga);

    void ImpostaPollice(int posizione);  // kept within 0 .. NumLocalita
    void ImpostaRigaEvidenziata(int riga) { rigaEvidenziata_ = riga; }

    const std::vector<Riga>& Righe() const { return righe_; }
    int NumRighe() const { return static_cast<int>(righe_.size()); }
    const std::vector<std::string>& ElencoCodici() const { return elencoCodici_; }
    const std::vector<std::string>& ElencoVariazione() const { return elencoVariazione_; }
    const std::vector<std::string>& ElencoNumVariazione() const { return elencoNumVariazione_; }
    // Record number (counted from 1) of each row's place.
    const std::vector<int>& ElencoNumeri() const { return elencoNumeri_; }
    int Cursore() const { return cursore_; }
    int RigaEvidenziata() const { return rigaEvidenziata_; }
    int Pollice() const { return pollice_; }
    int RecordCorrente() const { return recordCorrente_; }
    int NumLocalita() const { return sorgente_.NumLocalita(); }
    int RigheFinestraPiene() const { return righeFinestra_; }

private:
    // Forward reload: rows from a on, the cursor following each row; at the file's
    // end the last RigheFinestra records.
    void RicaricaAvanti(int a);
    // Plain reload: exactly the records a .. a + RigheFinestra - 1, cursor untouched.
    void RicaricaSemplice(int a);
    // Fills rows 0, 1, ... from record a up to the file's end, at most RigheFinestra.
    int Riempi(int a, bool seguiCursore);
    void SvuotaElenchi();
    void Scrivi(int riga, const TLocalita& luogo, int record);
    // Thumb after a cursor move inside the window.
    void MossaInterna(OrigineMossa origine, int nuovaRiga);
    int Ultima() const { return NumRighe() - 1; }
    int Limita(int posizione) const;

    SorgenteLuoghi& sorgente_;
    int righeFinestra_;
    std::vector<Riga> righe_;
    std::vector<std::string> elencoCodici_;
    std::vector<std::string> elencoVariazione_;
    std::vector<std::string> elencoNumVariazione_;
    std::vector<int> elencoNumeri_;
    int cursore_ = 0;
    int rigaEvidenziata_ = 0;
    int pollice_ = 0;
    int recordCorrente_ = 0;
};

}  // namespace brevando::finestra
