#pragma once
// Installing a data set that the builder writes, so that no program ever reads a mix
// of two sets, whatever stops the builder on the way.
//
// The set is written into a fresh folder inside the destination, sealed (Sigillo.h),
// synced to the disk and checked by the caller; only then is it put in place:
// - in an update folder (Disposizione::Aggiornamento), it becomes the folder
//   "dati-<id>" and one rename of the link "attuale" makes it the set in use: a
//   program sees either the old set or the new. The folders of older sets go, then
//   and at the next run, with what an interrupted run left behind;
// - beside the program (Disposizione::CartellaProgramma, the layout of the build and
//   of the package), its files replace those of the folder one by one, the seal
//   first: a program that opens the folder half-way finds files that do not match the
//   seal and says which, and the next run completes the set.
// A lock in the destination keeps two runs from writing at once: the second waits.
// Files are written 0644 and folders 0755, whatever the caller's umask.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "places/Sigillo.h"

namespace brevando::costruzione {

using namespace brevando::luoghi;

enum class Disposizione { Aggiornamento, CartellaProgramma };

struct Installazione {
    std::filesystem::path Destinazione;
    Disposizione Modo = Disposizione::Aggiornamento;
    // A destination that does not exist is made only when this says so (the update
    // folder that the programs read): a mistyped one is refused.
    bool CreaDestinazione = false;
    int32_t DataFonti = 0;  // for the seal
    // Writes the data files into the empty folder given.
    std::function<void(const std::filesystem::path& cartella)> Scrivi;
    // Checks the new set, written and sealed, before it is put in place, and raises
    // to refuse it. attuale: the folder of the set it would replace, empty when none.
    std::function<void(const std::filesystem::path& nuovo, const std::filesystem::path& attuale)>
        Verifica;
    // Called once, before waiting, when another run holds the lock.
    std::function<void()> Attesa;
    // Called before each rename that puts the set in place (for the tests, which stop
    // the run there).
    std::function<void(const std::filesystem::path& da, const std::filesystem::path& a)>
        PrimaDiRinominare;
};

struct EsitoInstallazione {
    std::filesystem::path Cartella;  // where the set now lies
    Sigillo Sigillato;
    bool Invariato = false;  // the very same set was in place already
};

// Raises std::runtime_error, in Italian, when the destination is neither empty nor a
// data set of its kind, when a file cannot be written, or when Scrivi or Verifica
// raise (their errors pass unchanged); then the destination holds the set it held.
EsitoInstallazione Installa(const Installazione& installazione);

// What an errno value means, in Italian.
std::string TestoErrore(int numero);

}  // namespace brevando::costruzione
