#pragma once
// The program's pictures as pixels, drawn once at build time (brevando-figure):
// 32-bit pixels as QImage keeps them, rows without padding.

#include <cstdint>
#include <span>

namespace brevando::risorse {

struct Figura {
    int larghezza;
    int altezza;
    const uint32_t* pixel;
};

namespace figure {
extern const std::span<const Figura> EmblemaBianco;  // one, RGB32
extern const std::span<const Figura> EmblemaVerde;   // one, RGB32
// Premultiplied ARGB32, from the smallest size to the largest.
extern const std::span<const Figura> Icona;
extern const std::span<const Figura> GlifoCalcola;
extern const std::span<const Figura> GlifoAltroCodice;
extern const std::span<const Figura> GlifoOk;
}  // namespace figure

}  // namespace brevando::risorse
