// Facts of the data files built from data/ by the build.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <tuple>

#include "FattiVigore.h"
#include "engine/Calcolo.h"
#include "places/Archivio.h"
#include "places/ArchivioCodici.h"
#include "places/ArchivioLuoghi.h"
#include "places/FileRecord.h"
#include "places/NotaVariazione.h"
#include "places/Persona.h"
#include "places/Record.h"

using namespace brevando::motore;
using namespace brevando::luoghi;

namespace {

// Runs against the data files in the folder BREVANDO_BIN_DIR names, not against files written by
// the test, so the names, codes, notes and counts expected below are facts of that data set.
class DatiReali : public ::testing::Test {
protected:
    // Opened once for the whole suite through a static pointer that every test shares, instead of
    // once per test.
    static void SetUpTestSuite() {
        luoghi_ = new ArchivioLuoghi(BREVANDO_BIN_DIR);
        luoghi_->ApriLocalita();
    }
    static void TearDownTestSuite() {
        delete luoghi_;
        luoghi_ = nullptr;
    }

    // The record of a place by name and province, found as the picker finds it.
    static std::optional<int> Trova(const std::string& nome, const std::string& provincia) {
        // CercaLocalita accepts the longest beginning of the text that it can; unless it accepts
        // the whole name, no record is looked at.
        const RisultatoRicerca r = luoghi_->CercaLocalita(nome);
        if (r.Accettato != nome)
            return std::nullopt;
        // Records are in name order, as OrdineGruppiEIndice checks, so every name beginning with
        // nome follows r.Inizio without a gap. The walk stops at the first name that does not
        // begin with nome and returns the first record whose name and province both match exactly.
        // If the search reached r.Inizio only through a forgiving spelling, that record's name
        // does not begin with nome and the walk ends at once.
        for (int n = r.Inizio; n <= luoghi_->NumLocalita(); ++n) {
            const TLocalita l = luoghi_->LeggiLocalita(n);
            if (l.Nome.compare(0, nome.size(), nome) != 0)
                break;
            if (l.Nome == nome && l.Provincia == provincia)
                return n;
        }
        return std::nullopt;
    }

    static std::string Nota(int numero) {
        const TLocalita l = luoghi_->LeggiLocalita(numero);
        // A change number of 0 or less means the place has no change record, and so no note.
        if (l.NumVariazione <= 0)
            return "";
        // The note is built from the place's own name, province and change letter, together with
        // the change record that the number names; its lines are separated by \r.
        return NotaVariazione(l.Nome, l.Provincia, l.Variazione,
                              luoghi_->LeggiVariazione(l.NumVariazione));
    }

    // Created in SetUpTestSuite and deleted in TearDownTestSuite.
    static ArchivioLuoghi* luoghi_;
};

// A static data member declared in the class needs this one definition outside it.
ArchivioLuoghi* DatiReali::luoghi_ = nullptr;

TEST_F(DatiReali, LuoghiNoti) {
    const auto roma = Trova("ROMA", "RM");
    ASSERT_TRUE(roma);
    EXPECT_EQ(luoghi_->LeggiLocalita(*roma).Codice, "H501");
    // A change number of 0: ROMA has no note.
    EXPECT_EQ(luoghi_->LeggiLocalita(*roma).NumVariazione, 0);
    EXPECT_EQ(luoghi_->CercaProvincia("RM"), "ROMA");

    const auto albania = Trova("ALBANIA", "EE");
    ASSERT_TRUE(albania);
    EXPECT_EQ(luoghi_->LeggiLocalita(*albania).Codice, "Z100");

    // The one name with a letter outside Windows-1252 is transliterated.
    EXPECT_TRUE(Trova("SAVOGNA D'ISONZO-SOVODNJE OB SOCI", "GO"));
    // The expected name is the shortened form that the province file holds.
    EXPECT_EQ(luoghi_->CercaProvincia("BT"), "BARLETTA-ANDRIA-TR.");
}

TEST_F(DatiReali, NoteDiVariazione) {
    const auto abano = Trova("ABANO", "PD");
    ASSERT_TRUE(abano);
    EXPECT_EQ(luoghi_->LeggiLocalita(*abano).Variazione, "O");
    // The change letter O, together with the record for ABANO TERME, gives the renaming note:
    // three lines joined by \r.
    EXPECT_EQ(Nota(*abano), "ABANO (PD)\rha cambiato denominazione in\rABANO TERME (PD)");

    const auto corigliano = Trova("CORIGLIANO CALABRO", "CS");
    ASSERT_TRUE(corigliano);
    EXPECT_EQ(Nota(*corigliano),
              "CORIGLIANO CALABRO (CS)\r\xE8 stato aggregato a\rCORIGLIANO-ROSSANO (CS)");

    const auto cerreto = Trova("ABBADIA CERRETO", "MI");
    ASSERT_TRUE(cerreto);
    // A change of province puts both sigle on the third line and leaves no province after the
    // name.
    EXPECT_EQ(Nota(*cerreto), "ABBADIA CERRETO\rha cambiato provincia\rda MI a LO");

    // South Tyrol: the German name leads to the Italian one.
    const auto bozen = Trova("BOZEN", "BZ");
    ASSERT_TRUE(bozen);
    EXPECT_EQ(luoghi_->LeggiLocalita(*bozen).Codice, "A952");
    EXPECT_EQ(Nota(*bozen), "BOZEN (BZ)\rvedi\rBOLZANO (BZ)");

    // A Slovene name that the table gives inside "COMUNE DI ...-OBCINA ...".
    const auto devin = Trova("DEVIN NABRE\x8EINA", "TS");
    ASSERT_TRUE(devin);
    EXPECT_EQ(Nota(*devin),
              "DEVIN NABRE\x8EINA (TS)\rvedi\rDUINO AURISINA-DEVIN NABRE\x8EINA (TS)");
    // No name begins with this formula, so the search accepts only a shorter beginning of it.
    EXPECT_NE(luoghi_->CercaLocalita("COMUNE DI ").Accettato, "COMUNE DI ")
        << "no place is named after the Italian formula";
}

// Spellings a clerk types without accents or apostrophes reach the place itself.
TEST_F(DatiReali, GrafieSenzaAccentiEApostrofi) {
    const struct {
        const char* cercato;
        const char* primo;  // the beginning of the first row's name
    } casi[] = {
        {"CANTU", "CANT\xD9"},          {"CANTU'", "CANT\xD9"},
        {"FORLI'", "FORL\xCC"},         {"SAN DONA DI PIAVE", "SAN DON\xC0 DI PIAVE"},
        {"SANT ANGELO", "SANT'ANGELO"}, {"SANT-ANGELO", "SANT'ANGELO"},
    };
    // Each spelling must be accepted whole, and the record the search starts at must be the place
    // written with its accent or apostrophe, not some other name that begins with the plain
    // letters.
    for (const auto& c : casi) {
        const RisultatoRicerca r = luoghi_->CercaLocalita(c.cercato);
        EXPECT_EQ(r.Accettato, c.cercato);
        EXPECT_TRUE(luoghi_->LeggiLocalita(r.Inizio).Nome.starts_with(c.primo))
            << c.cercato << ": " << luoghi_->LeggiLocalita(r.Inizio).Nome;
    }
}

TEST_F(DatiReali, OrdineGruppiEIndice) {
    const auto& chiavi = luoghi_->ElencoChiavi();
    const auto& posizioni = luoghi_->ElencoPosizioni();
    ASSERT_FALSE(chiavi.empty());
    ASSERT_GE(luoghi_->NumLocalita(), 5);
    // Opened on its own, to count the change records without going through the archive.
    FileRecord vec(std::filesystem::path(BREVANDO_BIN_DIR) / "nurvex.vec", TVariazione::Dimensione);
    // Index of the group that holds record n; it moves on when the next group's position equals n.
    std::size_t gruppo = 0;
    // The previous record, used to check that (name, province) never decreases.
    TLocalita precedente;
    for (int n = 1; n <= luoghi_->NumLocalita(); ++n) {
        const TLocalita l = luoghi_->LeggiLocalita(n);
        ASSERT_FALSE(l.Nome.empty()) << n;
        if (n > 1) {
            ASSERT_TRUE(std::tie(precedente.Nome, precedente.Provincia) <=
                        std::tie(l.Nome, l.Provincia))
                << precedente.Nome << " / " << l.Nome;
        }
        // Example: with positions 1, 3, 4, record 3 moves gruppo from 0 to 1 and record 4 moves it
        // to 2.
        if (gruppo + 1 < posizioni.size() && posizioni[gruppo + 1] == n)
            ++gruppo;
        ASSERT_EQ(posizioni[0], 1);
        // A group's key is the first five characters of its names, or the whole name when it is
        // shorter: ROMA for ROMA, ROMAN for ROMANA.
        ASSERT_EQ(chiavi[gruppo], l.Nome.substr(0, 5)) << "record " << n;
        // A change number never points past the change records counted in nurvex.vec.
        ASSERT_LE(l.NumVariazione, vec.NumRecord());
        // A positive change number goes with a non-empty change letter; 0 or a negative number
        // goes with an empty one.
        ASSERT_EQ(l.NumVariazione > 0, !l.Variazione.empty()) << l.Nome;
        precedente = l;
    }
    // The walk ends in the last group, so no key is left without records.
    EXPECT_EQ(gruppo + 1, chiavi.size());
    // Group starts strictly increase, so each group holds at least one record.
    for (std::size_t i = 1; i < posizioni.size(); ++i) ASSERT_LT(posizioni[i - 1], posizioni[i]);
}

TEST_F(DatiReali, OgniNomeAccettatoDallaRicerca) {
    for (int n = 1; n <= luoghi_->NumLocalita(); ++n) {
        const std::string nome = luoghi_->LeggiLocalita(n).Nome;
        const RisultatoRicerca r = luoghi_->CercaLocalita(nome);
        // Searching any stored name must accept it whole and start at or before that name's own
        // record, at a record whose name begins with it.
        ASSERT_EQ(r.Accettato, nome);
        ASSERT_LE(r.Inizio, n);
        ASSERT_EQ(luoghi_->LeggiLocalita(r.Inizio).Nome.substr(0, nome.size()), nome);
    }
}

TEST_F(DatiReali, OgniCodiceTrovatoConIlLuogoInVigorePrima) {
    // The result is a variant; alternative 0 holds the opened code archive, which is reached
    // through std::get<0>.
    auto esito = ArchivioCodici::ApriCodici(BREVANDO_BIN_DIR);
    ASSERT_EQ(esito.index(), 0u);
    ArchivioCodici& codici = *std::get<0>(esito);

    const auto roma = codici.CercaCodice("H501");
    ASSERT_TRUE(roma);
    EXPECT_EQ(luoghi_->LeggiLocalita(*roma).Nome, "ROMA");
    // ABANO and ABANO TERME share A001; the lookup gives ABANO TERME.
    EXPECT_EQ(luoghi_->LeggiLocalita(*codici.CercaCodice("A001")).Nome, "ABANO TERME");
    EXPECT_EQ(luoghi_->LeggiLocalita(*codici.CercaCodice("Z100")).Nome, "ALBANIA");
    // A string that is not a code finds nothing.
    EXPECT_EQ(codici.CercaCodice("H5L1"), std::nullopt);

    std::set<std::string> visti;
    for (int n = 1; n <= luoghi_->NumLocalita(); ++n) {
        const TLocalita l = luoghi_->LeggiLocalita(n);
        // Each distinct code is checked once, at its first record in name order.
        if (!visti.insert(l.Codice).second)
            continue;
        const auto trovato = codici.CercaCodice(l.Codice);
        ASSERT_TRUE(trovato) << l.Codice;
        // The record found may be a different one from this, but it must carry the same code.
        ASSERT_EQ(luoghi_->LeggiLocalita(*trovato).Codice, l.Codice);
    }
    // The data set must hold more than 9000 distinct codes.
    EXPECT_GT(visti.size(), 9000u);
}

// Places that only the added tables know: states that ceased, territories missing
// from ANPR's list of states, the municipalities of 2024, historical places.
TEST_F(DatiReali, CodiciDelleTabelleAggiunte) {
    auto esito = ArchivioCodici::ApriCodici(BREVANDO_BIN_DIR);
    ASSERT_EQ(esito.index(), 0u);
    ArchivioCodici& codici = *std::get<0>(esito);
    const std::tuple<const char*, const char*, const char*> attesi[] = {
        {"Z118", "JUGOSLAVIA", "EE"},
        {"Z135", "UNIONE SOVIETICA", "EE"},
        {"Z105", "CECOSLOVACCHIA", "EE"},
        {"Z111", "REPUBBLICA DEMOCRATICA TEDESCA", "EE"},
        {"Z157", "SERBIA E MONTENEGRO", "EE"},
        {"Z250", "YEMEN DEL SUD", "EE"},
        {"Z113", "GIBILTERRA", "EE"},
        {"Z122", "ISOLA DI MAN", "EE"},
        {"Z402", "GROENLANDIA", "EE"},
        {"Z221", "HONG KONG", "EE"},
        {"M436", "SOVIZZO", "VI"},
        {"M435", "UGGIATE CON RONAGO", "CO"},
        {"A030", "ACQUA", "SO"},
        {"Z800", "DIPENDENZE CANADESI", "EE"},
        // ISTAT's current name in place of ANPR's of 2018, or of one cut to 35 characters.
        {"Z210", "CINA", "EE"},
        {"Z158", "SERBIA", "EE"},
        {"Z349", "ESWATINI", "EE"},
        {"Z148", "MACEDONIA DEL NORD", "EE"},
        {"Z501", "ARUBA", "EE"},
        {"Z214", "COREA DEL NORD", "EE"},
        {"Z161", "PALESTINA", "EE"},
        // Municipalities suppressed in 1867-1877, by ISTAT's list of suppressions.
        {"A623", "BARBAJANA", "MI"},
        {"B130", "BREDA GUAZZONA", "CR"},
        {"B411", "CALICE OSSOLANO", "NO"},
        {"B412", "CALIGNANO", "PV"},
        {"C644", "CHIOSI DI PORTA CREMONESE", "MI"},
        {"C645", "CHIOSI DI PORTA REGALE", "MI"},
        {"H469", "ROCCHETTE", "PG"},
        {"H524", "RONCA DE' GOLFERAMI", "CR"},
        {"L853", "VIDICETO", "CR"},
    };
    for (const auto& [codice, nome, provincia] : attesi) {
        const auto n = codici.CercaCodice(codice);
        ASSERT_TRUE(n) << codice;
        const TLocalita l = luoghi_->LeggiLocalita(*n);
        // Name and province are compared as one string, so a failure shows both.
        EXPECT_EQ(l.Nome + " (" + l.Provincia + ")", std::string(nome) + " (" + provincia + ")")
            << codice;
    }
}

TEST_F(DatiReali, NoteDelleSoppressioniEAltriNomi) {
    const std::tuple<const char*, const char*, const char*> attese[] = {
        {"VENEGONO", "VA",
         "VENEGONO (VA)\r\xE8 stato aggregato parzialmente a\rVENEGONO INFERIORE (VA)\r"
         "VENEGONO SUPERIORE (VA)"},
        {"RIVIERA D'ADDA", "BG",
         "RIVIERA D'ADDA (BG)\r\xE8 stato aggregato parzialmente a\rMEDOLAGO (BG)\rSOLZA (BG)"},
        {"ACQUA", "SO", "ACQUA (SO)\r\xE8 stato aggregato a\rTRESIVIO (SO)"},
        {"CORIGLIANO CALABRO", "CS",
         "CORIGLIANO CALABRO (CS)\r\xE8 stato aggregato a\rCORIGLIANO-ROSSANO (CS)"},
        {"GAMBUGLIANO", "VI", "GAMBUGLIANO (VI)\r\xE8 stato aggregato a\rSOVIZZO (VI)"},
        {"POPOLI", "PE", "POPOLI (PE)\rha cambiato denominazione in\rPOPOLI TERME (PE)"},
        {"POLA", "PL", "POLA (PL)\r\xE8 stato ceduto allo Stato estero"},
        {"IUGOSLAVIA", "EE", "IUGOSLAVIA (EE)\rvedi\rJUGOSLAVIA (EE)"},
        {"URSS", "EE", "URSS (EE)\rvedi\rUNIONE SOVIETICA (EE)"},
        {"REPUBBLICA POPOLARE CINESE", "EE", "REPUBBLICA POPOLARE CINESE (EE)\rvedi\rCINA (EE)"},
        {"REPUBBLICA DI SERBIA", "EE", "REPUBBLICA DI SERBIA (EE)\rvedi\rSERBIA (EE)"},
        {"REPUBBLICA DI MACEDONIA", "EE",
         "REPUBBLICA DI MACEDONIA (EE)\rvedi\rMACEDONIA DEL NORD (EE)"},
        {"SWAZILAND", "EE", "SWAZILAND (EE)\rvedi\rESWATINI (EE)"},
        {"BIRMANIA", "EE", "BIRMANIA (EE)\rvedi\rMYANMAR (EE)"},
        {"COSTA RICA", "EE", "COSTA RICA (EE)\rvedi\rCOSTARICA (EE)"},
        {"REPUBBLICA POPOLARE DEMOCRATICA DI", "EE",
         "REPUBBLICA POPOLARE DEMOCRATICA DI (EE)\rvedi\rCOREA DEL NORD (EE)"},
        {"RUSSIA", "EE", "RUSSIA (EE)\rvedi\rFEDERAZIONE RUSSA (EE)"},
        {"INGHILTERRA", "EE", "INGHILTERRA (EE)\rvedi\rREGNO UNITO (EE)"},
        // A sharp s written SS, and kept as the table gives it.
        {"VILLN\xD6SS", "BZ", "VILLN\xD6SS (BZ)\rvedi\rFUNES (BZ)"},
        {"VILLN\xD6\xDF", "BZ", "VILLN\xD6\xDF (BZ)\rvedi\rFUNES (BZ)"},
        {"EPPAN AN DER WEINSTRASSE", "BZ",
         "EPPAN AN DER WEINSTRASSE (BZ)\rvedi\rAPPIANO SULLA STRADA DEL VINO (BZ)"},
        // Renamed under a new code with the same ISTAT code.
        {"LONATO", "BS", "LONATO (BS)\rha cambiato denominazione in\rLONATO DEL GARDA (BS)"},
        {"NACLA SAN MAURIZIO", "TS",
         "NACLA SAN MAURIZIO (TS)\rha cambiato denominazione in\rDIVACCIA SAN CANZIANO (TS)"},
        {"DIVACCIA SAN CANZIANO", "TS",
         "DIVACCIA SAN CANZIANO (TS)\rha cambiato denominazione in\r"
         "DIVACCIA GROTTE DEL TIMAVO (TS)"},
        {"MOSCHIENA", "FU", "MOSCHIENA (FU)\rha cambiato denominazione in\rVALSANTAMARINA (FU)"},
        {"SILUN MONT'AQUILA", "PL",
         "SILUN MONT'AQUILA (PL)\rha cambiato denominazione in\rLANISCHIE (PL)"},
        {"PANNONE", "TN", "PANNONE (TN)\rha cambiato denominazione in\rRONZO-CHIENIS (TN)"},
        {"PONTE DI NOSSA", "BG", "PONTE DI NOSSA (BG)\rha cambiato denominazione in\rNOSSA (BG)"},
        // Split, the ISTAT code going on in one part.
        {"VAL MARCHIROLO", "VA",
         "VAL MARCHIROLO (VA)\r\xE8 stato aggregato parzialmente a\rCUGLIATE-FABIASCO (VA)\r"
         "MARCHIROLO (VA)"},
        {"SIAMANNA-SIAPICCIA", "OR",
         "SIAMANNA-SIAPICCIA (OR)\r\xE8 stato aggregato parzialmente a\rSIAMANNA (OR)\r"
         "SIAPICCIA (OR)"},
        // A merger that ANPR ends a year early, and the places ceded in 1947 that ANPR
        // ends in 1977.
        {"RIDANNA", "BZ", "RIDANNA (BZ)\r\xE8 stato aggregato a\rRACINES (BZ)"},
        {"MARETA", "BZ", "MARETA (BZ)\r\xE8 stato aggregato a\rRACINES (BZ)"},
        {"TELVES", "BZ", "TELVES (BZ)\r\xE8 stato aggregato a\rRACINES (BZ)"},
        {"VALGIOVO", "BZ", "VALGIOVO (BZ)\r\xE8 stato aggregato a\rRACINES (BZ)"},
        {"CAPODISTRIA", "PL", "CAPODISTRIA (PL)\r\xE8 stato ceduto allo Stato estero"},
        {"PIRANO", "PL", "PIRANO (PL)\r\xE8 stato ceduto allo Stato estero"},
        {"UMAGO", "PL", "UMAGO (PL)\r\xE8 stato ceduto allo Stato estero"},
        {"BARBAJANA", "MI", "BARBAJANA (MI)\r\xE8 stato aggregato a\rLAINATE (MI)"},
    };
    // Notes that lead to several places list each of them on its own \r-separated line after the
    // change phrase, as VENEGONO shows.
    for (const auto& [nome, provincia, nota] : attese) {
        const auto n = Trova(nome, provincia);
        ASSERT_TRUE(n) << nome;
        EXPECT_EQ(Nota(*n), nota) << nome;
    }
}

// nurvex.per: every period of every place, in the order of the places; between two
// periods, what the place was part of.
TEST_F(DatiReali, PeriodiDiValidita) {
    // Formats the periods of the one row with this name, province and code as start-end pairs of
    // yyyymmdd numbers. A period is followed by the name or names of change record Parti(n)[i]
    // when that number is positive.
    const auto periodi = [&](const std::string& nome, const std::string& provincia,
                             const std::string& codice) {
        const auto primo = Trova(nome, provincia);
        std::string testo;
        // If Trova finds nothing, primo is empty and the loop never runs, which ends in
        // ADD_FAILURE.
        for (int n = primo.value_or(1); primo && n <= luoghi_->NumLocalita(); ++n) {
            const TLocalita l = luoghi_->LeggiLocalita(n);
            // A row with the same name and province but another code is skipped; it does not stop
            // the walk.
            if (l.Nome != nome || l.Provincia != provincia || l.Codice != codice)
                continue;
            const std::span<const TPeriodo> p = luoghi_->Periodi(n);
            for (std::size_t i = 0; i < p.size(); ++i) {
                testo += (i > 0 ? " " : "") + std::to_string(p[i].Inizio) + "-" +
                         std::to_string(p[i].Fine);
                // Parti(n) runs parallel to Periodi(n): entry i belongs to period i.
                if (const int16_t parte = luoghi_->Parti(n)[i]; parte > 0) {
                    const TVariazione v = luoghi_->LeggiVariazione(parte);
                    // A second name, when there is one, is joined with a slash, as in
                    // CONTARINA/DONADA.
                    testo += " " + v.Nome1 + (v.Nome2.empty() ? "" : "/" + v.Nome2);
                }
            }
            // Only the first matching row counts.
            return testo;
        }
        ADD_FAILURE() << nome << " " << codice;
        return testo;
    };
    const std::tuple<const char*, const char*, const char*, const char*> attesi[] = {
        {"LONGARONE", "BL", "E672", "18661119-20140221"},
        {"LONGARONE", "BL", "M342", "20140222-99991231"},
        {"SOVIZZO", "VI", "I879", "18661119-20240121"},
        {"SOVIZZO", "VI", "M436", "20240122-99991231"},
        {"JUGOSLAVIA", "EE", "Z118", "0-20031231"},
        {"GIBILTERRA", "EE", "Z113", "0-99991231"},
        {"ACQUA", "SO", "A030", "0-0"},
        {"MONSERRATO", "CA", "F383", "18880319-19280511 CAGLIARI 19911210-99991231"},
        {"PORTO VIRO", "RO", "G926", "19321218-19380210 CONTARINA/DONADA 19950101-99991231"},
        // Three periods, the code in force in another province in between: no part.
        {"GERGEI", "CA", "D982", "18610317-19270111 20060101-20160427"},
    };
    for (const auto& [nome, provincia, codice, atteso] : attesi)
        EXPECT_EQ(periodi(nome, provincia, codice), atteso) << nome << " " << codice;
    std::size_t conPiuPeriodi = 0;
    for (int n = 1; n <= luoghi_->NumLocalita(); ++n)
        conPiuPeriodi += luoghi_->Periodi(n).size() > 1;
    // Exactly 1271 records in this data set have more than one period.
    EXPECT_EQ(conPiuPeriodi, 1271u);
}

// The place in force on the day of birth among the rows of one name and province,
// and the warning of a check whose place code was in force nowhere on that day.
TEST_F(DatiReali, LuogoInVigoreEAvvisoDelControllo) {
    // The period data must be loaded for LuogoInVigore to choose among the rows.
    ASSERT_TRUE(luoghi_->ConPeriodi());
    Archivio fonti(BREVANDO_BIN_DIR, true, Archivio::Righe::MessaggioAParte);
    const std::tuple<const char*, const char*, int32_t, const char*> attesi[] = {
        {"LONGARONE", "BL", 19900101, "E672"},
        {"LONGARONE", "BL", 20200101, "M342"},
        {"SOVIZZO", "VI", 19900101, "I879"},
        {"SOVIZZO", "VI", 20240301, "M436"},
    };
    for (const auto& [nome, provincia, giorno, codice] : attesi) {
        std::vector<int> righe;
        // ConNome gives every record with this exact name; the province then narrows them to the
        // two rows, one for each code.
        for (int n : luoghi_->ConNome(nome)) {
            if (luoghi_->LeggiLocalita(n).Provincia == provincia)
                righe.push_back(n);
        }
        ASSERT_EQ(righe.size(), 2u) << nome;
        for (int n : righe) {
            // Whichever of the two rows is passed, the day decides the row. LONGARONE on 19900101
            // falls in E672's period, 18661119-20140221; on 20200101 it falls in M342's period,
            // from 20140222.
            EXPECT_EQ(luoghi_->LeggiLocalita(LuogoInVigore(fonti, n, giorno)).Codice, codice)
                << nome << " " << giorno;
        }
    }

    const std::optional<int> e672 = fonti.CercaCodice("E672");
    ASSERT_TRUE(e672);
    // 20200101 comes after E672's period ended on 20140221, so a warning is due.
    const std::string avviso = AvvisoVigoreCodice(fonti, *e672, 20200101);
    // rfind with position 0 can match only at the start, so this checks a prefix.
    EXPECT_EQ(avviso.rfind("Attenzione: alla data di nascita (01/01/2020) il luogo LONGARONE (BL) "
                           "non era in vigore.\r",
                           0),
              0u)
        << avviso;
    EXPECT_TRUE(
        avviso.ends_with("\rAlla data di nascita il luogo era LONGARONE (BL), codice M342."))
        << avviso;
    // A day inside the code's own period gives no warning.
    EXPECT_EQ(AvvisoVigoreCodice(fonti, *e672, 19900101), "");
    EXPECT_EQ(AvvisoVigoreCodice(fonti, *fonti.CercaCodice("H501"), 19700101), "");
    // A code of a place suppressed then, whose code is not the one for the day: the
    // check says what it was part of, and computes nothing.
    EXPECT_EQ(AvvisoVigoreCodice(fonti, *fonti.CercaCodice("F383"), 19600601),
              "Attenzione: alla data di nascita (01/06/1960) il luogo MONSERRATO (CA) non era in "
              "vigore.\rEra in vigore dal 19/03/1888 al 11/05/1928 e dal 10/12/1991.\rAlla data "
              "di nascita il luogo era parte di CAGLIARI (CA), codice B354.");
    EXPECT_EQ(AvvisoVigoreCodice(fonti, *fonti.CercaCodice("F383"), 19900601).substr(0, 11),
              "Attenzione:");
    // 19920601 lies inside the second period, so there is no warning.
    EXPECT_EQ(AvvisoVigoreCodice(fonti, *fonti.CercaCodice("F383"), 19920601), "");
}

// The facts of the real data set, as the window computes them from the row chosen
// (or, given the name and the province alone, from the row the command line takes).
TEST_F(DatiReali, FattiDelleDateDiValidita) {
    Archivio archivio(BREVANDO_BIN_DIR, false, Archivio::Righe::MessaggioAParte);
    // A fixed day stands for today, so the results do not depend on when the tests run.
    CalcoloPersona calcolo(archivio, DataOggi{2026, 6, 15});
    EsitoCalcolo esito;
    for (const FattoVigore& f : kFattiVigore) {
        // Fact dates are written dd/mm/yyyy; for example, 01/06/1960 gives 1960 * 10000 + 6 * 100
        // + 1 = 19600601.
        const std::string data(f.Data);
        const int32_t giorno = std::stoi(data.substr(6)) * 10000 +
                               std::stoi(data.substr(3, 2)) * 100 + std::stoi(data.substr(0, 2));
        std::optional<int> scelto;
        // With a chosen code, the last row with that name, province and code is taken; without
        // one, the result of this loop is replaced below.
        for (const int n : archivio.ConNome(f.Luogo)) {
            const Luogo l = archivio.Localita(n);
            if (l.Provincia == f.Provincia &&
                (f.CodiceScelto.empty() || l.Codice == f.CodiceScelto))
                scelto = n;
        }
        if (f.CodiceScelto.empty())
            scelto = LuogoInVigoreTra(archivio, f.Luogo, f.Provincia, giorno);
        ASSERT_TRUE(scelto) << f.Luogo;
        DatiCalcolo dati{"ROSSI", "MARIO", "M", std::string(f.Luogo), true, data};
        calcolo.Calcola(dati, *scelto, esito);
        ASSERT_EQ(esito.Errore, "") << f.Luogo;
        // The expected code is computed directly from the fact's place code and from the day, the
        // month and substr(8, 2), the last two digits of the year.
        EXPECT_EQ(esito.Codice, CalcolaCodice("ROSSI", "MARIO", f.Codice, data.substr(8, 2),
                                              data.substr(3, 2), data.substr(0, 2), 0))
            << f.Luogo << " " << f.Data;
        // esito.Luogo is the record the calculation settled on, and its code must be the fact's
        // code.
        EXPECT_EQ(archivio.Localita(esito.Luogo).Codice, f.Codice) << f.Luogo << " " << f.Data;
        EXPECT_EQ(esito.Nota, f.Nota) << f.Luogo << " " << f.Data;
        // The note and the warning must match the fact exactly, an empty text included.
        EXPECT_EQ(esito.Avviso, f.Avviso) << f.Luogo << " " << f.Data;
    }
}

}  // namespace
