#pragma once
// The forgiving comparison of place names that the picker uses after the exact one:
// a clerk types CANTU or CANTU' for CANTÙ, SANT ANGELO for SANT'ANGELO. Texts are
// Windows-1252 capitals.

#include <string>
#include <string_view>

namespace brevando::luoghi {

// The plain form of a name or of a typed text: an accented vowel, and a vowel followed
// by an apostrophe (the accent written the old way, CANTU'), become the plain vowel in
// small letters, which marks the accent; other accented letters become plain; any other
// run of blanks, apostrophes and hyphens becomes one blank. The plain form of a
// beginning of a name is a beginning of the name's plain form, but for the accent
// mark that an apostrophe after its last vowel would add.
std::string FormaPiana(std::string_view testo);
// The same, appended to fuori (which is not cleared), so that a loop can reuse one
// buffer.
void AggiungiFormaPiana(std::string_view testo, std::string& fuori);

// How closely a name must agree with a text.
enum class Confronto {
    // The text's accents where the name has them; the name may have more (CANTU and
    // CANTU' for CANT\xD9, but FORLI' not for FORLIMPOPOLI).
    AccentiDelTesto,
    // Accents left out of the comparison.
    SenzaAccenti,
};

// The plain form of nome begins with testoPiano (itself a plain form, not empty).
bool CominciaSimile(std::string_view nome, std::string_view testoPiano, Confronto confronto);
// The same between two plain forms.
bool CominciaSimilePiano(std::string_view nomePiano, std::string_view testoPiano,
                         Confronto confronto);

}  // namespace brevando::luoghi
