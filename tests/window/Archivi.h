#pragma once
// Small sets of place files for the window's tests, in a temporary folder.

#include <QString>
#include <QTemporaryDir>
#include <cstdint>
#include <vector>

#include "places/Record.h"

using namespace brevando::luoghi;

class ArchivioProva {
public:
    // Twenty places, "ABANO TERME" to "ZUGLIO", with ROMA (RM, H501) at record 11 and
    // SAN TEODORO (NU, I329) at record 15 with a change of province ("C") to SS.
    static constexpr int VentiLuoghi = 20;
    // quanti places "LUOGO 001" ... in name order, with no changes.
    explicit ArchivioProva(int quanti = VentiLuoghi);
    // These places, in this order, with the same change record and provinces.
    explicit ArchivioProva(const std::vector<TLocalita>& luoghi);
    // Six places, two of them ARMO: (IM, A418) at record 1 and (TN, A417) at record 2.
    static std::vector<TLocalita> DueArmo();

    QString Cartella() const { return dir_.path(); }
    // Removes a data file ("nurvex.cod"): the set is then one without it, sealed so.
    void Togli(const QString& nome) const;
    // Empties a data file, so that any read of it fails.
    void Svuota(const QString& nome) const;

private:
    QTemporaryDir dir_;
};

// An installation in a prefix: the twenty places beside the program
// (PREFIX/lib/brevando), and updates made the set in use as brevando-dati makes them:
// each in its own folder of PREFIX/var/lib/brevando, the link "attuale" switched by
// one rename.
class InstallazioneProva {
public:
    InstallazioneProva();
    QString Programma() const;
    // A sealed update of these places whose sources are of fonti (YYYYMMDD), made the
    // one in use; its folder.
    QString Aggiorna(const std::vector<TLocalita>& luoghi, int32_t fonti);
    // The twenty places of ArchivioProva.
    static std::vector<TLocalita> Venti();

private:
    QTemporaryDir dir_;
    int numero_ = 0;
};
