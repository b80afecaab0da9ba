#include <gtest/gtest.h>

#include "CartellaProva.h"
#include "places/Archivio.h"
#include "places/ErroreFile.h"
#include "places/ScritturaDati.h"

using namespace brevando::luoghi;

namespace {

// The archive as the check sees it, with its notes broken into lines for a message box.
TEST(Archivio, DalCodiceAlLuogoEAllaNota) {
    CartellaProva cartella;
    ScriviArchivio(cartella.Percorso(),
                   {{"ABANO", "PD", "A001", "O", 1},
                    {"ABANO TERME", "PD", "A001", "", 0},
                    {"BOZEN", "BZ", "A952", "V", 2}},
                   {{"ABANO TERME", "PD"}, {"BOLZANO", "BZ"}}, {{"PD", "PADOVA"}});
    Archivio fonti(cartella.Percorso(), true, Archivio::Righe::MessaggioAParte);

    EXPECT_EQ(fonti.CercaCodice("A001"), 1) << "same codes keep record order in a fixture";
    EXPECT_EQ(fonti.CercaCodice("A952"), 3);
    EXPECT_EQ(fonti.CercaCodice("H501"), std::nullopt);
    const LuogoControllo abano = fonti.LeggiLocalita(1);
    EXPECT_EQ(abano.Nome, "ABANO");
    EXPECT_EQ(abano.Provincia, "PD");
    EXPECT_EQ(abano.Variazione, "O");
    EXPECT_EQ(abano.NumVariazione, 1);
    EXPECT_EQ(fonti.NotaVariazione(abano),
              "ABANO (PD)\rha cambiato denominazione in\rABANO TERME (PD)");
    EXPECT_EQ(fonti.NotaVariazione(fonti.LeggiLocalita(3)), "BOZEN (BZ)\rvedi\rBOLZANO (BZ)");
    EXPECT_EQ(fonti.CercaProvincia("PD"), "PADOVA");
    EXPECT_EQ(fonti.CercaProvincia("BZ"), std::nullopt);
    EXPECT_THROW(fonti.LeggiLocalita(4), ErroreFile);
}

// The window opens the code files at its first check: damaged ones are a file error
// at every check, never a set of codes that do not exist, and the places stay usable.
TEST(Archivio, FileDeiCodiciDanneggiatoEErroreAOgniApertura) {
    CartellaProva cartella;
    ScriviArchivio(cartella.Percorso(), {{"ROMA", "RM", "H501", "", 0}}, {}, {});
    cartella.AggiungiByte("nurvex.cod", "H5");  // a last record cut short
    Archivio archivio(cartella.Percorso(), false, Archivio::Righe::MessaggioAParte);
    EXPECT_THROW(archivio.ApriCodici(), ErroreFile);
    EXPECT_THROW(archivio.ApriCodici(), ErroreFile);
    EXPECT_THROW(archivio.CercaCodice("H501"), ErroreFile);
    EXPECT_EQ(archivio.Localita(1).Nome, "ROMA");
}

}  // namespace
