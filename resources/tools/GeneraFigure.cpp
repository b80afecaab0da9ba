// Draws every picture of the program once, at build time, and writes their pixels
// as a C++ source: the program then shows them without drawing anything.
//   brevando-figure OUTPUT.cpp

#include <QGuiApplication>
#include <QImage>
#include <cstdio>
#include <string>
#include <vector>

#include "Disegno.h"

using namespace brevando::risorse;

namespace {

// One array of Figura in the generated source. Its images keep their order, so the icons stay
// smallest first.
struct Gruppo {
    const char* nome;  // of the array in the generated source
    std::vector<QImage> immagini;
};

// Reads one scan line at a time, so whatever the image keeps after each row is skipped and the
// rows come out back to back.
void ScriviPixel(std::FILE* f, const std::string& nome, const QImage& immagine) {
    std::fprintf(f, "const uint32_t %s[] = {", nome.c_str());
    int n = 0;
    for (int y = 0; y < immagine.height(); ++y) {
        const auto* riga = reinterpret_cast<const uint32_t*>(immagine.constScanLine(y));
        for (int x = 0; x < immagine.width(); ++x)
            std::fprintf(f, "%s0x%08x,", n++ % 8 == 0 ? "\n    " : "", riga[x]);
    }
    std::fprintf(f, "\n};\n");
}

}  // namespace

int main(int argc, char** argv) {
    // Made before any picture is drawn, since the drawing uses Qt's GUI classes.
    QGuiApplication app(argc, argv);
    // Exit code 2 means wrong usage, 1 a failed drawing or write.
    if (argc != 2) {
        std::fprintf(stderr, "uso: brevando-figure USCITA.cpp\n");
        return 2;
    }
    // One image per side, in the order given.
    const auto icona = [](const char* svg, std::initializer_list<int> lati) {
        std::vector<QImage> immagini;
        for (int lato : lati) immagini.push_back(DisegnaIcona(QString::fromLatin1(svg), lato));
        return immagini;
    };
    // Each name must match an extern in Figure.h, because the spans written below are what
    // Risorse.cpp links to.
    const std::vector<Gruppo> gruppi = {
        {"EmblemaBianco", {DisegnaEmblema("#FFFFFF", "#008000")}},
        {"EmblemaVerde", {DisegnaEmblema("#008000", "#C0C0C0")}},
        {"Icona", icona("icona.svg", {16, 22, 24, 32, 48, 64, 128, 256})},
        {"GlifoCalcola", icona("glifo_calcola.svg", {16, 20, 24, 32})},
        {"GlifoAltroCodice", icona("glifo_altro_codice.svg", {16, 20, 24, 32})},
        {"GlifoOk", icona("glifo_ok.svg", {16, 20, 24, 32})},
    };

    std::FILE* f = std::fopen(argv[1], "w");
    if (f == nullptr) {
        std::fprintf(stderr, "impossibile scrivere %s\n", argv[1]);
        return 1;
    }
    std::fprintf(f,
                 "// Written by brevando-figure from the drawings of resources/svg.\n"
                 "#include \"Figure.h\"\n\nnamespace brevando::risorse::figure {\nnamespace {\n");
    // First pass: every pixel array, named k, then the group, then its index; the eight icon sizes
    // become kIcona0 to kIcona7. A null image ends the run with 1.
    for (const Gruppo& g : gruppi) {
        for (std::size_t i = 0; i < g.immagini.size(); ++i) {
            if (g.immagini[i].isNull()) {
                std::fprintf(stderr, "disegno non riuscito: %s\n", g.nome);
                return 1;
            }
            ScriviPixel(f, std::string("k") + g.nome + std::to_string(i), g.immagini[i]);
        }
    }
    // Second pass: per group, a table of width, height and the array just written.
    for (const Gruppo& g : gruppi) {
        std::fprintf(f, "constexpr Figura kFigure%s[] = {\n", g.nome);
        for (std::size_t i = 0; i < g.immagini.size(); ++i) {
            std::fprintf(f, "    {%d, %d, k%s%zu},\n", g.immagini[i].width(),
                         g.immagini[i].height(), g.nome, i);
        }
        std::fprintf(f, "};\n");
    }
    std::fprintf(f, "}  // namespace\n\n");
    // These spans are outside the anonymous namespace, so they are the ones Figure.h declares.
    for (const Gruppo& g : gruppi)
        std::fprintf(f, "const std::span<const Figura> %s(kFigure%s);\n", g.nome, g.nome);
    std::fprintf(f, "}  // namespace brevando::risorse::figure\n");
    // fclose can still fail while writing buffered data, which also gives 1.
    return std::fclose(f) == 0 ? 0 : 1;
}
