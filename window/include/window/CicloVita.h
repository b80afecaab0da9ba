#pragma once
// The window's life: creation (folder, data-file checks, grid scale), first showing
// (place files opened), activation, help, About box, exit.

#include <QPointer>
#include <QTextBrowser>

class TFiscale;

class CicloVita {
public:
    explicit CicloVita(TFiscale& f) : f_(f) {}

    // False when a required data file is missing (its message has been shown).
    bool FormCreate();
    void FormShow();
    void AppOnActivate();
    void Escidalprogramma1Click();
    void Aiuto1Click();
    void About1Click();

    // The help window, once it has been opened.
    QTextBrowser* FinestraAiuto() const { return aiuto_; }
    // Default column width and row height of the picker grid at ppi pixels per inch.
    static int Scala(int valore, int ppi) { return valore * ppi / 96; }

private:
    TFiscale& f_;
    QPointer<QTextBrowser> aiuto_;
};
