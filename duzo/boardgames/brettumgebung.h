#pragma once
// What the board games need of the program (the table link, boxes, settings, the table window)
// and of their window (drawing, the chat history). Every function is the program's or the
// window's; none has a body.

#include <cstddef>
#include <string>
#include <vector>

namespace duzo::boardgames {

inline constexpr int MeldungHalma = 187;
inline constexpr int MeldungFuenfGewinnt = 188;

class TBrettUmgebung {
  public:
    virtual ~TBrettUmgebung() = default;
    virtual bool IstNetzSpiel() = 0;
    virtual bool IstServer() = 0;
    // The own seat at the table link (1 for the organiser), and the seat at a table position.
    virtual int EigenerSitz() = 0;
    virtual bool IstPositionVerbunden(int position) = 0;
    virtual int SitzAnPosition(int position) = 0;
    virtual std::string SitzName(int sitz) = 0;
    // The program version a seat's program reported at the table (a dotted text); empty while
    // it has reported none.
    virtual std::string SitzVersion(int sitz) = 0;
    // A text (UTF-8) to every other seat with that link code.
    virtual void Senden(int code, const std::string& text) = 0;
    // Yes/No question (true: Yes), an information box, an error box.
    virtual bool Frage(const std::string& text) = 0;
    virtual void Hinweis(const std::string& text) = 0;
    virtual void Fehler(const std::string& text) = 0;
    virtual int EinstellungZahl(const std::string& abschnitt, const std::string& schluessel, int vorgabe) = 0;
    virtual void EinstellungZahlSchreiben(const std::string& abschnitt, const std::string& schluessel,
                                          int wert) = 0;
    virtual std::string EinstellungText(const std::string& abschnitt, const std::string& schluessel,
                                        const std::string& vorgabe) = 0;
    virtual void EinstellungTextSchreiben(const std::string& abschnitt, const std::string& schluessel,
                                          const std::string& wert) = 0;
    virtual void EinstellungLoeschen(const std::string& abschnitt, const std::string& schluessel) = 0;
    virtual void FehlerLoggen(const std::string& text) = 0;
    virtual void InfoKanal(const std::string& text, int quelle) = 0;
    // The table window and the table chat window are shown again (true) or hidden.
    virtual void TischFensterZeigen(bool zeigen) = 0;
    // Networked play ends (the board window closed).
    virtual void NetzSpielBeenden(int grund) = 0;
    // Milliseconds of the program's clock (seeds the random generator at a new game).
    virtual unsigned Uhrzeit() = 0;
};

class TBrettAnzeige {
  public:
    virtual ~TBrettAnzeige() = default;
    virtual void Zeichnen() = 0;
    virtual void ChatZeile(const std::string& text) = 0;
    // The computer's node count and value ("Bewertung").
    virtual void BewertungZeigen(const std::string& text) = 0;
};

// One received text split at "&": the running number first; numbers that are not numbers are -1.
struct TBrettText {
    std::string Roh;
    std::vector<std::string> Felder;  // [0] running number, [1] word, then the fields
    int Zahl(std::size_t i) const;
    std::string Feld(std::size_t i) const { return i < Felder.size() ? Felder[i] : std::string(); }
    // CHAT: the name, then the length field, then that many characters (UTF-8 code points).
    bool ChatLesen(std::string& name, std::string& text) const;
};
TBrettText BrettTextZerlegen(const std::string& text);
// Code points of a UTF-8 text.
std::size_t ZeichenZahl(const std::string& utf8);

}  // namespace duzo::boardgames
