/*
 * Draws the personal data sheet: each position is given in reference units and converted to device
 * pixels through ScalaFoglio, whose factors are reference units per device pixel.
 * DisegnaDatiAnagrafici begins the job through LavoroStampa, then draws a heading, a rule, seven
 * rows of regular labels with bold values, and a closing rule. Each text's top is found by
 * subtracting the font's pixel height from its reference position, so that position marks the
 * bottom of the text.
 */
#include "printing/FoglioDati.h"

#include <array>
#include <cmath>

#include "printing/LavoroStampa.h"
#include "printing/SuperficieStampa.h"

namespace brevando::stampa {

namespace {

constexpr double LatoCorto = 2331.0;
constexpr double LatoLungo = 3357.0;

// Nearest integer, halves to the even neighbour (the default rounding mode).
int Arrotonda(double v) {
    // The default mode rounds halves to even: 2.5 gives 2 and 3.5 gives 4.
    return static_cast<int>(std::nearbyint(v));
}

const QString NomeCarattere = QStringLiteral("Times New Roman");

struct Riga {
    int k;  // offset below the reference position 350
    const char* etichetta;
};

constexpr std::array<Riga, 7> Righe{{
    {40, "Cognome :"},
    {140, "Nome :"},
    {240, "Sesso :"},
    {340, "Luogo di nascita :"},
    {440, "Provincia di nascita :"},
    {540, "Data di nascita :"},
    {640, "Codice fiscale :"},
}};

// Same order as Righe, so valori[i] belongs to Righe[i].
std::array<QString, 7> Valori(const DatiStampa& dati) {
    return {dati.Cognome,          dati.Nome,          dati.Sesso, dati.Luogo,
            ValoreProvincia(dati), DataStampata(dati), dati.Codice};
}

// A value that would run past the page's right edge is written whole in the largest
// smaller point size that fits; its row keeps its place. True when the size changed.
bool RiduciFinoAlPosto(SuperficieStampa& s, const QString& valore, int punti, int posto) {
    // When the value already fits, the font is left untouched and false is returned.
    if (s.Larghezza(valore) <= posto)
        return false;
    // The last size tried is 2 points; a value that does not fit even then is drawn at 2 points
    // and still overruns.
    for (int p = punti - 1; p > 1; --p) {
        s.Carattere(NomeCarattere, true, p);
        if (s.Larghezza(valore) <= posto)
            break;
    }
    return true;
}

}  // namespace

ScalaFoglio ScalaFoglio::DaPagina(bool orizzontale, QSize pagina) {
    const double larghezza = orizzontale ? LatoLungo : LatoCorto;
    const double altezza = orizzontale ? LatoCorto : LatoLungo;
    // A portrait page 4961 pixels wide gives Sx = 2331 / 4961 ≈ 0.47, so X(200) = 425.65, rounded
    // to 426.
    return {larghezza / pagina.width(), altezza / pagina.height()};
}

int ScalaFoglio::X(double v) const {
    return Arrotonda(v / Sx);
}
int ScalaFoglio::Y(double v) const {
    return Arrotonda(v / Sy);
}

int PuntiIntestazione(double sx) {
    // Sx of 1 or more means a page with no more pixels than reference units: the size grows with
    // it, so 1.5 gives 21 points.
    return sx >= 1.0 ? Arrotonda(14 * sx) : 14;
}
int PuntiRighe(double sx) {
    return sx >= 1.0 ? Arrotonda(12 * sx) : 12;
}

int AltezzaCarattere(int punti, int pixelPerPollice) {
    // For example, 12 points at 600 pixels per inch gives 100 pixels.
    return Arrotonda(static_cast<double>(punti) * pixelPerPollice / 72.0);
}

QString ValoreProvincia(const DatiStampa& dati) {
    // An empty province name still leaves the separator after the abbreviation.
    return dati.Sigla + QStringLiteral("  -  ") + dati.NomeProvincia;
}

void DisegnaDatiAnagrafici(const DatiStampa& dati, SuperficieStampa& s) {
    const ScalaFoglio scala = ScalaFoglio::DaPagina(s.Orizzontale(), s.Pagina());
    LavoroStampa lavoro(s, QString::fromLatin1(TitoloFoglio));
    // Nothing was begun, so the job's destructor neither ends nor aborts anything.
    if (!lavoro.Inizia()) {
        return;
    }

    const int puntiTitolo = PuntiIntestazione(scala.Sx);
    s.Carattere(NomeCarattere, true, puntiTitolo);
    const int hT = AltezzaCarattere(puntiTitolo, s.RisoluzioneY());
    s.Testo({scala.X(200), scala.Y(200) - hT}, QStringLiteral("Calcolo Codice Fiscale"));

    s.Linea({scala.X(200), scala.Y(250)}, {scala.X(1500), scala.Y(250)});

    // A row's position is the sum of two separately rounded terms.
    const int puntiRighe = PuntiRighe(scala.Sx);
    const int hL = AltezzaCarattere(puntiRighe, s.RisoluzioneY());
    auto alto = [&](const Riga& riga) { return scala.Y(350) + scala.Y(riga.k) - hL; };

    s.Carattere(NomeCarattere, false, puntiRighe);
    for (const Riga& riga : Righe) {
        s.Testo({scala.X(200), alto(riga)}, QString::fromUtf8(riga.etichetta));
    }
    s.Carattere(NomeCarattere, true, puntiRighe);
    const auto valori = Valori(dati);
    // Width left from the value column to the page's right edge.
    const int posto = s.Pagina().width() - scala.X(800);
    for (std::size_t i = 0; i < Righe.size(); ++i) {
        const bool ridotto = RiduciFinoAlPosto(s, valori[i], puntiRighe, posto);
        s.Testo({scala.X(800), alto(Righe[i])}, valori[i]);
        // After a reduced row the normal size is set again, so the next row starts at puntiRighe.
        if (ridotto)
            s.Carattere(NomeCarattere, true, puntiRighe);
    }

    s.Linea({scala.X(200), scala.Y(1100)}, {scala.X(1500), scala.Y(1100)});
}

}  // namespace brevando::stampa
