/*
 * Declares the adapter through which the board games reach the table form, seen by them only as a
 * boardgames::TBrettUmgebung. The table form and the link are merely named here, which keeps their
 * headers out of the files that include this one.
 */
#pragma once
// The board games' road into the program: the table link (texts of codes 187 and 188 in the
// wire's encoding), the boxes, the settings file, the error log and the table window.

#include <memory>
#include <string>

#include "duzo/boardgames/brettspiele.h"

namespace duzo::network {
class TTcp;
}

namespace duzo::shell {

class TTavolinaForm;

class TBrettAnbindung final : public boardgames::TBrettUmgebung {
  public:
    // The form is kept by reference and not owned, so it has to outlive this object.
    explicit TBrettAnbindung(TTavolinaForm& form) : F(form) {}

    bool IstNetzSpiel() override;
    bool IstServer() override;
    int EigenerSitz() override;
    bool IstPositionVerbunden(int position) override;
    int SitzAnPosition(int position) override;
    std::string SitzName(int sitz) override;
    std::string SitzVersion(int sitz) override;
    void Senden(int code, const std::string& text) override;
    bool Frage(const std::string& text) override;
    void Hinweis(const std::string& text) override;
    void Fehler(const std::string& text) override;
    int EinstellungZahl(const std::string& abschnitt, const std::string& schluessel, int vorgabe) override;
    void EinstellungZahlSchreiben(const std::string& abschnitt, const std::string& schluessel,
                                  int wert) override;
    std::string EinstellungText(const std::string& abschnitt, const std::string& schluessel,
                                const std::string& vorgabe) override;
    void EinstellungTextSchreiben(const std::string& abschnitt, const std::string& schluessel,
                                  const std::string& wert) override;
    void EinstellungLoeschen(const std::string& abschnitt, const std::string& schluessel) override;
    void FehlerLoggen(const std::string& text) override;
    void InfoKanal(const std::string& text, int quelle) override;
    void TischFensterZeigen(bool zeigen) override;
    void NetzSpielBeenden(int grund) override;
    // The value is the tick count of the form's clock, so it suits differences between two calls
    // rather than a time of day.
    unsigned Uhrzeit() override;

  private:
    TTavolinaForm& F;
    // Looked up anew on each call and never stored; null when the form's net services offer no
    // table link.
    network::TTcp* Link();
};

}  // namespace duzo::shell
