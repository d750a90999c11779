#pragma once
// The drawing of the table window: the card set, the background with the table, the scene of
// cards, the status strip, the trump sign, the score panels and standings box, the Sticheln bid
// discs and chooser, the trick animation and the Weis text panel. Everything is drawn into
// off-screen images; `Fenster` is what the window shows, and the window copies it on its paint.
// Where things go is decided by the plain functions of geometrie.h, szene.h and statuszeile.h.

#include <QColor>
#include <QImage>
#include <QRegion>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "duzo/engine/umgebung/grunddienste.h"
#include "duzo/table/bildablage.h"
#include "duzo/table/geometrie.h"
#include "duzo/table/kartennamen.h"
#include "duzo/table/schlussstand.h"
#include "duzo/table/szene.h"
#include "duzo/table/verlauf.h"

namespace duzo {
class TTisch;
}  // namespace duzo
class QPainter;

namespace duzo::table {

// What the drawing needs of the program around it: the program's small services (error log,
// clock, settings, game-code log, message boxes, the deinstall list) and the drawing's own. The online
// client's info channel and the table link it reaches through the table.
class TMalerUmgebung : public TFehlerLogDienst,
                       public TTickUhr,
                       public TEinstellungsDienst,
                       public TAblaufcodeDienst,
                       public TMeldungsBoxen,
                       public TDeinstallListe {
  public:
    virtual void EinstellungLoeschen(const std::string& abschnitt, const std::string& schluessel) = 0;
    // The standings text for the online client (command 218), when this program organises.
    virtual bool StandMelden() = 0;
    virtual void StandAnOnlineClient(const std::string& text) = 0;
    // Folders ending with "/"; empty: none.
    virtual std::string DatenVerzeichnis() = 0;
    virtual std::string ProgrammOrdner() = 0;
    virtual std::string Produktname() = 0;
    // The edition's table switch.
    virtual bool TischAnzeigen() = 0;
    // The window shows a changed area of `Fenster`: on the next paint, or at once.
    virtual void FensterAktualisieren(const TRechteck& r) = 0;
    virtual void FensterSofortZeigen(const TRechteck& r) = 0;
    // The display pacing before a panel shows.
    virtual void PanelWarten() = 0;
    // The process priority class (32 normal, 128 high, 256 real time) while an animation runs.
    virtual void ProzessPrioritaetSetzen(int klasse) = 0;
    // Bits per pixel of the display.
    virtual int Farbtiefe() = 0;
    // The folder the user's background pictures are copied into ("/" at the end); empty: none.
    virtual std::string SkinsOrdner() = 0;
};

// Bits per pixel of the primary screen; 16 when there is none to ask.
int BildschirmFarbtiefe();
// The built table at `r` on a picture: its shadow, the wood's tiles under rounded corners.
void TischMitKachelnMalen(QImage& ziel, const TRechteck& r, const QImage& kachel);
// A table picture at the top-left of `r` on a picture, in one go: its shadow, then the picture
// under rounded corners.
void TischbildMitSchattenMalen(QImage& ziel, const TRechteck& r, const QImage& tisch);
// The skins folder below a data folder ("/" at the end); empty when the data folder is.
std::string SkinsOrdnerIn(const std::string& datenVerzeichnis);

// The standings of a match as the box shows them.
struct TStandEingaben {
    bool HatGesamtstand = false;
    std::array<std::int32_t, 5> Gesamt{};
    bool Misere = false;   // the lowest total wins
    bool Beendet = false;  // Spiel_beendet
    std::int32_t Runde = 1;
    std::string SpielName;
    std::array<std::string, 5> Namen{};
    std::array<int, 5> StichelnMarken{};  // Sticheln penalty marks; 0 = none
    bool Sticheln = false;
    bool KeineKarteGespielt = true;
};

class TTischMaler {
  public:
    TTischMaler(TTisch& tisch, TMalerUmgebung& umgebung, int dxf = 0);

    TTisch& Tisch;
    TMalerUmgebung& Umg;
    TTischGeometrie G;

    // ---------------------------------------------------------------- pictures
    // 819 × 556: the card set in use, a picture file's; empty while it is the built-in set of
    // `KartensatzNummer` not drawn yet (KartenBildHolen draws it).
    mutable QImage KartenBild;
    QImage TischBild;  // the background with the table and what stays on it
    // The clean copy of the background and table, as the table picture was before anything was laid on it.
    const QImage& TischHintergrund() const;
    QImage Fenster;  // what the window shows
    // The connection display beside the seats as last drawn (0 none, 1 linked, 2 organiser): a
    // full repaint draws it again.
    std::array<int, 5> VerbindungsSymbole{};
    bool TischBildBereit = false;
    bool HintergrundBereit = false;
    int KartensatzNummer = FranzoesischerSatz;
    // The colour of the result and announcement texts on the table ([Allgemein] "PanelCol").
    QColor PanelFarbe{255, 255, 0};
    TKartenNamen KartenNamen = KartenNamenFuerSatz(FranzoesischerSatz);

    // ---------------------------------------------------------------- painting flags
    bool VorErstemZeigen = true;
    bool SchliessenBegonnen = false;
    bool MalenAktiv = false;
    std::uint32_t MalFehlerTick = 0;
    TMalFlags Flags{};
    int SitzungsEndeAnfragen = 0;
    double AnimationsDauer = 100;

    // ---------------------------------------------------------------- table painting
    void KartenBitmapErzeugen();
    // The card set in use, the built-in one drawn at its first use.
    const QImage& KartenBildHolen() const;
    // Composes the scene off-screen and shows it with the status strip.
    void FormPaint();
    // The one way a card is drawn: white rounded card, face from the card set.
    void KarteZeichnen(QPainter& p, int farbe, int wert, int x, int y) const;
    void AufTischZeichnen(int x, int y, const QImage& bild);
    // A copy of the clean background under a rectangle; none while it is not built.
    std::optional<QImage> HintergrundAusschnittHolen(const TRechteck& r) const;
    void TischMitteWiederherstellen();
    void WahlBereichLoeschen();
    // Clears the table: seat 1's hand and the trick places, then a full paint.
    void TischNeuZeichnen();
    // A card laid on its seat's trick place: drawn on the window alone.
    void KarteAufTischZeigen(int sitz, int farbe, int wert);
    static void BildAbdunkeln(int prozent, QImage& bild);
    // Seat 1's hand strip drawn anew from the table (a played card leaves it, a sorted hand).
    void HandNeuZeichnen();
    // The hand strip shows the table again (no cards left in seat 1's hand).
    void HandStreifenLeeren();

    // ---------------------------------------------------------------- deal animation
    // Seat 1's nine cards fly one after the other from the dealer to their slots; the speed
    // setting [KSpeed] "Sp_<dealer>_gibt" (default the dealing tempo, four thirds of it for
    // dealer 3) gives 160000 / setting pixels a second.
    void KartenAusteilenAnimieren(const TSpielSituation& s);
    // Moves one card from a point to another by elapsed time, restoring what lay under it.
    void KarteBewegen(int farbe, int wert, TPunkt von, TPunkt nach, int geschwindigkeit);
    // weg: the card is gone at the end (what lay under it shows again).
    void KarteBewegenIn(int farbe, int wert, TPunkt von, TPunkt nach, double dauerMs, bool weg = false);
    int GibtTempo = 20;
    // A computer's or remote player's card flies from its seat to its trick place: seat 2 from
    // 250 pixels right of the place, seat 3 from 150 above and right, seat 4 from 150 above and
    // left; the time is clamped to 10..2000 ms. Seat 1's card is laid without a flight.
    void LegeAufTisch(int sitz, int farbe, int wert, double dauerMs);
    // Seat 1's hand goes from the dealt order to the sorted one (handordnen.h), frame by frame on
    // the clock; the strip is redrawn whole for each changed frame.
    void HandOrdnenAnimieren(const Feld<TKarte, 1, 9>& vorher, const Feld<TKarte, 1, 9>& nachher);
    // A card taken back from the seat's trick place flies to the seat's side (RueckholZiel) in
    // twice the move time at the dealing tempo, clamped to 1..2000 ms, and is gone; seat 1's
    // hand is drawn anew after it.
    void KarteVomTischNehmen(int sitz, int farbe, int wert);

    // ---------------------------------------------------------------- card sets
    void KartensatzLaden(int aufrufer, int satz);
    // The top-left corner of a card's face in the set in use, of the size asked for (the index
    // with rank and suit sign); white for a card that is no card.
    QImage KartenEckeHolen(const TKarte& karte, int breite, int hoehe) const;

    // ---------------------------------------------------------------- background
    void HintergrundAufbauen(int aufrufer, bool bildBehalten, bool mitTisch);
    void TischMalen(QImage& ziel);
    bool BilddateiBrauchbar(const std::string& pfad, bool loeschenErlaubt);
    void HintergrundBildLaden(const std::string& pfad);
    void StandardHintergrund();
    // The background toggle: the picture titt.jpg beside the program and the built-in background
    // by turns; a picture that cannot be used is skipped for the built-in one. Mode 0 takes the
    // built-in background (the end of a competition match), and the next toggle offers the
    // picture again.
    void HintergrundBildUmschalten(int modus = 1);
    int HintergrundUmschalter = 0;

    // ---------------------------------------------------------------- status strip
    void StatusZeileZeichnen(int aufrufer);
    // The strip without a text: the window shows the table picture there again.
    void StatusZeileLoeschen();
    std::string LetzteStatusZeile;
    // The status line of the running game kind: a points line waits 2000 ms after the deal
    // (tick of the deal given), a rule text shows at once; the strip is drawn in any case.
    void StatusDesSpielsZeigen(std::uint32_t gebenTick);
    // Sidi Barrani: the window's doubling button "x2", shown or hidden with each status line.
    std::function<void(bool)> DoppelnZeigen;

    // ---------------------------------------------------------------- trump sign
    void TrumpfZeigen(int trumpf, bool erzwingen);
    void TrumpfSchildZeichnen(int aufrufer);
    void SchildNamenZuruecksetzen();
    void TrumpfWahlBilderZeichnen(QPainter& p);
    QImage TrumpfSymbolBild(int trumpf) const;
    QImage SymbolZellenBild(int zelle) const;
    void AnsageZeigen(QPainter* p);
    std::array<std::string, 5> SchildNamen{};
    int SchildTrumpf = 0;
    int SchildSatz = 0;
    int SchildMarkiert = 0;  // the seat written in white at the last drawing
    int SchildZelle = -1;    // the symbol cell of the last drawing
    // The pictures the start draws, as the last start drew them, in the data folder.
    static constexpr const char* kStartBilderDatei = "startbilder.dat";
    // That file, read once; the one store of this painter's window (the start panel keeps its
    // title there too).
    const TBildAblage& StartAblage();
    // The built-in background with the built-in table as the last start drew it, in its own file of
    // the data folder: the start maps it for the table picture and the window instead of drawing.
    static constexpr const char* kTischBildDatei = "tischbild.dat";
    // The head the start screen's sign is kept under: the set, the symbol cell, the white seat and
    // the four names.
    std::string StartSchildKopf(int zelle, int markiert) const;
    // The head the start screen's status line is kept under (its text and room), beside the strip
    // of the table picture it was drawn on.
    static std::string StartZeileKopf(const std::string& text, int raum);
    // Cell x of a trump mode in the symbol strip.
    static int SymbolZelle(int trumpf);
    // Cell of the sign: a Coiffeurjass row of Misère shows its own symbol while it is played.
    static int SchildSymbolZelle(const TTisch& tisch, int trumpf);

    // ---------------------------------------------------------------- panels and standings
    void PunktePanelZeichnen(int schaetzung, int punkte);
    void ZwischenresultatLoeschen();
    // A new game: the standings box and the score panels of the old one leave the table.
    void SpielBoxenLoeschen();
    void SchlussstandZeichnen(bool zeigen, const TStandEingaben& e);
    // The standings of the running match as the table holds them: the Schieber's match score.
    TStandEingaben StandEingabenVonTisch() const;

    // ---------------------------------------------------------------- Sticheln bids
    void BietbildZeichnen(int sitz, int art, const std::string& text, QPainter* p = nullptr);
    void AnsagenZeichnen(QPainter* p = nullptr);
    void StichAnsageWahlZeichnen(int minimum, int verboten, QPainter* p, bool zeigen);
    void GebotZeichnen(int code, int sitz);
    // Bids reset (while the others bid, the seat to bid keeps his) and the old bid areas beside
    // the trick places restored on the window.
    void BietbildBereichLoeschen();
    // Every announcement gone: the discs are cleared on the table and the window.
    void BietbilderNeuZeichnen();
    std::array<std::string, 5> GebotsZeichen{"", " ", " ", " ", " "};
    std::string LetzteAnsagenAnzeige = "AAAA";

    // ---------------------------------------------------------------- trick animation, Weis panel
    void StichEinsammelnAnimation(const TSpielSituation& s);
    // The red Weis square with its yellow text beside a seat's trick place. It lies above the
    // drawn table (every repaint keeps it on top) until it is hidden or the next text replaces it.
    void WeisPanelTextZeigen(int sitz, const std::string& text);
    void WeisPanelVerbergen();
    std::optional<TRechteck> WeisPanelRechteck;  // where it shows; none: hidden
    std::string WeisPanelText;
    QImage WeisBild;

    // ---------------------------------------------------------------- trick history
    // One row of the list as a picture of the list's size.
    QImage VerlaufZeileBild(const TVerlaufZeile& z, int breite, int hoehe,
                            const std::string& buildZeile) const;

    // The seat names as the table shows them.
    std::string SpielerName(int sitz) const;

  private:
    // What the wood's tile is kept under; a change to its drawing changes the number.
    static constexpr const char* kTischKachelArt = "Tischkachel 1";
    QImage FStatusStreifen;
    // The gradient background over the whole table picture.
    void VerlaufMalen(QPainter& p) const;
    // No edition's table in the data folder: the table is the built-in one.
    bool EingebauterTisch() const;
    // The head of the kept table picture: everything its drawing reads.
    std::string TischBildKopf() const;
    const TBildAblage& TischAblage();
    // A new store of that file in the data folder (no file without a data folder); none while
    // `ablage` is still the store of that file.
    std::unique_ptr<TBildAblage> AblageWennNeu(const TBildAblage* ablage, const char* name,
                                               std::size_t eintraege) const;
    std::unique_ptr<TBildAblage> FTischBilder;
    // The table picture's key while it is the kept one as mapped; none once it was drawn on.
    std::optional<qint64> FAbgelegtesTischBild;
    // The built-in background with the built-in table on the table picture, kept for the next
    // start; nothing is drawn while the picture already is the kept one.
    void EingebautesTischBildMalen();
    // The clean copy is made at its first need: until then it is the table picture with the one
    // place drawn over since (the start's sign) as it was before.
    mutable QImage FHintergrund;
    mutable bool FHintergrundAusstehend = false;
    QImage FUnterSchild;  // that place's clean pixels
    TPunkt FUnterSchildPos{};
    // The table picture, to draw on within r: the clean copy is made first unless r is that one place.
    QImage& TischBildZumMalen(const TRechteck& r);
    QImage& TischBildVorbereiten(const TRechteck& r);
    // While the window's picture is the table's but for a known part (at the start both come
    // mapped from the kept table), the table laid on the window at its own place needs that part
    // only. The keys are the pictures' as last seen; a table key of 0: drawn on within Offen.
    struct TFensterWieTisch {
        qint64 Fenster = 0, Tisch = 0;
        QRegion Offen;
    };
    std::optional<TFensterWieTisch> FFensterWieTisch;
    // A part of the table picture about to be drawn on.
    void TischBildBemalt(const QRect& r);
    // Draws on the window's picture within r alone (zeichnen), where it then differs from the table.
    void FensterBemalen(const QRect& r, const std::function<void(QPainter&)>& zeichnen);
    bool AufFensterUebertragen(QPoint ort, const QImage& quelle, const QRect& aus);
    QImage FStandBox;
    int FStandBreite = 0;  // the standings box grows with its texts: its width as last drawn
    // The trump symbol strip of the set in use; empty for a set without one.
    const QImage& Symbole() const;
    const QImage& Bietzahlen();
    // The blank name plate and the wood's tile, made at their first drawing.
    QImage FSchild, FBietzahlen, FTischKachel;
    // The background's gradient tile, made at its first drawing: a start with the kept table
    // draws no background.
    mutable QImage FVerlauf;
    // The kept picture of that head (bildablage.h), or one drawn now and kept.
    QImage StartBildHolen(const std::string& kopf, const std::function<QImage()>& zeichnen);
    // The status strip with a text, drawn; the start screen's first one is kept like the sign.
    QImage StatusZeileBild(const std::string& text, int raum);
    QImage StartStatusZeile(const std::string& text, int raum);
    bool FErsteStatusZeile = true;
    // The kept line as last taken or kept, with its file and head: the first show draws the line twice.
    QImage FStartZeile;
    std::string FStartZeileKopf;
    std::unique_ptr<TBildAblage> FStartBilder;
    std::string FSchritt;

    void FensterKopieren(const QImage& quelle, const TRechteck& r);
    // The Weis square drawn again over what was just drawn under it.
    void WeisPanelUeberdecken(const TRechteck& r);
    const QImage& StatusStreifen();
    void ScheibeZeichnen(QImage& feld, int zahl);
    void FeldAufTischUndFenster(const QImage& bild, int x, int y, QPainter* p);
};

}  // namespace duzo::table
