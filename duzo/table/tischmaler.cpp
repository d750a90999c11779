/*
 * Paints a card table into two pictures held in memory: TischBild, the lasting table with its sign
 * and panels, and Fenster, what the window shows. Lasting changes are drawn on TischBild and then
 * carried over to Fenster, while cards and animations go straight onto Fenster and vanish when the
 * table is laid over them again. Picture keys and a region of open differences keep that transfer
 * small. HintergrundAufbauen has to have run before parts that need a clean background can be
 * drawn, and it ends by drawing the trump sign again. Several derived pictures are made at first
 * need.
 */
#include "duzo/table/tischmaler.h"

#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>

#include "common/inidatei.h"
#include "common/md5.h"
#include "duzo/engine/tisch.h"
#include "duzo/table/bilder.h"
#include "duzo/table/handordnen.h"
#include "duzo/table/statuszeile.h"
#include "duzo/table/verbindungsstatus.h"
#include "duzo/table/weiszustand.h"
#include "platform/bildspeicher.h"

namespace duzo::table {

namespace {

// TRechteck leaves its right and bottom edge out, while QRect::right() gives the last column
// inside. Converting by width and height avoids being one off: left 10 and right 20 become a QRect
// at 10 with a width of 10, whose right() is 19.
QRect Q(const TRechteck& r) {
    return QRect(r.left, r.top, r.Breite(), r.Hoehe());
}

// The overload with an error code makes an unreadable path count as missing instead of throwing.
// An empty path and a folder give false as well.
bool Existiert(const std::string& pfad) {
    std::error_code f;
    return !pfad.empty() && std::filesystem::is_regular_file(pfad, f);
}

// A file that is missing or cannot be removed is passed over without a message or an exception, so
// a caller that needs it gone has to check for itself.
void Loeschen(const std::string& pfad) {
    std::error_code f;
    std::filesystem::remove(pfad, f);
}

// Copies a file into a folder under its own name. Only the name's last part is used, so the copy
// cannot land outside the folder; it is written under a passing name first and then renamed, so
// a failed copy leaves what the folder held. False on any failure (nothing is thrown).
bool InOrdnerKopieren(const std::string& quelle, const std::string& ordner) {
    namespace fs = std::filesystem;
    const fs::path name = fs::path(quelle).filename();
    if (name.empty() || name == "." || name == "..") return false;
    std::error_code f;
    fs::create_directories(ordner, f);
    const fs::path ziel = fs::path(ordner) / name;
    // A picture chosen from the folder itself is already in place: the copy is skipped and counts
    // as done.
    if (fs::exists(ziel, f) && fs::equivalent(quelle, ziel, f)) return true;
    // The passing name lies in the target folder, so the rename stays within one folder: wald.bmp
    // is written as .wald.bmp.neu and then takes the place of an earlier wald.bmp.
    const fs::path neu = fs::path(ordner) / ("." + name.string() + ".neu");
    f.clear();
    if (fs::copy_file(quelle, neu, fs::copy_options::overwrite_existing, f) && !f) {
        fs::rename(neu, ziel, f);
        if (!f) return true;
    }
    fs::remove(neu, f);
    return false;
}

// fromStdString reads the bytes as UTF-8, so texts and paths handed in here have to be UTF-8 for
// umlauts to come out right.
QString Text(const std::string& s) {
    return QString::fromStdString(s);
}

// The same size, format and pixels, row by row.
bool BildGleich(const QImage& a, const QImage& b) {
    if (a.size() != b.size() || a.format() != b.format() || a.isNull()) return false;
    // The byte count covers the pixels of a row and not the padding Qt may add at its end, whose
    // content says nothing about the picture.
    const auto n = static_cast<std::size_t>(a.width()) * static_cast<std::size_t>(a.depth() / 8);
    for (int y = 0; y < a.height(); ++y)
        if (std::memcmp(a.constScanLine(y), b.constScanLine(y), n) != 0) return false;
    return true;
}

// Lays the part `aus` of an opaque picture on another of the same format at `ort`, as drawing it
// there does, but writes only the rows that differ: a picture mapped from a kept one stays shared
// with it where nothing changed. False, and nothing done, for any other format or a part that does
// not lie wholly within both.
bool ZeilenweiseUebertragen(QImage& ziel, QPoint ort, const QImage& quelle, const QRect& aus) {
    if (quelle.format() != QImage::Format_RGB32 || ziel.format() != quelle.format() ||
        !quelle.rect().contains(aus) || !ziel.rect().contains(aus.translated(ort - aus.topLeft())))
        return false;
    // RGB32 takes four bytes a pixel. Comparing goes through constScanLine, which does not detach;
    // scanLine is reached for a row that differs, and it is what changes the target's key. A
    // transfer that finds no difference therefore leaves the target's cacheKey as it was.
    const auto n = static_cast<std::size_t>(aus.width()) * 4;
    for (int y = 0; y < aus.height(); ++y) {
        const uchar* q = quelle.constScanLine(aus.top() + y) + aus.left() * 4;
        if (std::memcmp(ziel.constScanLine(ort.y() + y) + ort.x() * 4, q, n) != 0)
            std::memcpy(ziel.scanLine(ort.y() + y) + ort.x() * 4, q, n);
    }
    return true;
}

// Writes a text with its top-left corner at (x, y).
void TextOben(QPainter& p, int x, int y, const QString& t) {
    // Qt places text by its baseline, so the font's ascent is added to turn a top edge into one.
    // The painter's font has to be set before the call.
    p.drawText(QPoint(x, y + QFontMetrics(p.font()).ascent()), t);
}

}  // namespace

// Without a screen the depth is taken as 16, the lowest value that HintergrundAufbauen still
// counts as enough for a gradient.
int BildschirmFarbtiefe() {
    const QScreen* schirm = QGuiApplication::primaryScreen();
    return schirm ? schirm->depth() : 16;
}

// The folder name is joined on directly, so the data folder has to end in a slash: "daten/" gives
// "daten/skins/". An empty data folder stays empty instead of turning into a path relative to the
// working folder.
std::string SkinsOrdnerIn(const std::string& datenVerzeichnis) {
    return datenVerzeichnis.empty() ? "" : datenVerzeichnis + "skins/";
}

// The head of the kept picture is worked out from the geometry in G, and the store asks Umg for
// the data folder, so both members have to be set before the body runs. No card and no sign is
// drawn here.
TTischMaler::TTischMaler(TTisch& tisch, TMalerUmgebung& umgebung, int dxf)
    : Tisch(tisch), Umg(umgebung), G(dxf) {
    // Both start as the table the last start drew, mapped from its kept picture: the start draws
    // on them only where its table differs, and only the memory pages drawn on become their own.
    // The window's picture is read whole at the first paint; of the table's, the start reads the
    // few rows it draws over.
    using TSeiten = common::TDateiAbbild::TSeiten;
    const std::string kopf = TischBildKopf();
    TischBild = TischAblage().HolenBeschreibbar(kopf, TSeiten::BeiBedarf);
    // A kept picture counts when size and format both fit; a null picture has the size 0x0 and
    // fails here too. The row transfer works on RGB32, so a table in another format would lose
    // that path.
    if (TischBild.size() == QSize(TischBreite, TischHoehe) && TischBild.format() == QImage::Format_RGB32) {
        Fenster = TischAblage().HolenBeschreibbar(kopf, TSeiten::Vorab);
        FAbgelegtesTischBild = TischBild.cacheKey();
        // Both pictures were fetched under the same head, so the window is known to equal the
        // table from the start: the two keys are noted together with an empty region of
        // differences.
        if (Fenster.size() == TischBild.size() && Fenster.format() == TischBild.format())
            FFensterWieTisch = TFensterWieTisch{Fenster.cacheKey(), TischBild.cacheKey(), QRect()};
    } else {
        // Drawn on whole before the first paint: the memory comes mapped in one go.
        TischBild = platform::VorbelegtesBild(TischBreite, TischHoehe, QImage::Format_RGB32, Qt::black);
    }
    if (Fenster.size() != TischBild.size() || Fenster.format() != TischBild.format())
        Fenster =
            platform::VorbelegtesBild(TischBreite, TischHoehe, QImage::Format_RGB32, QColor(240, 240, 255));
    // The sign and the status line refuse to draw while this is false, for instance when the
    // memory for the picture could not be had and it stayed null.
    TischBildBereit = TischBild.width() == TischBreite && TischBild.height() == TischHoehe;
    KartenBitmapErzeugen();
}

std::string TTischMaler::SpielerName(int sitz) const {
    return Tisch.Namen().SitzName(sitz);
}

// Has to be called before the table picture is drawn on. It first checks that neither picture was
// changed behind the bookkeeping, which it could no longer tell once the new drawing has changed
// the table's key as well. Without a known state there is nothing to keep up, and the next
// transfer compares rows.
void TTischMaler::TischBildBemalt(const QRect& r) {
    if (!FFensterWieTisch) return;
    TFensterWieTisch& w = *FFensterWieTisch;
    // Drawn on unseen since: nothing is known any more.
    if (w.Fenster != Fenster.cacheKey() || (w.Tisch != 0 && w.Tisch != TischBild.cacheKey())) {
        FFensterWieTisch.reset();
        return;
    }
    // The place joins the region where window and table may differ. The key is set to 0 because
    // the coming drawing will change it by an amount nobody knows yet; 0 means that announced
    // changes are still open and the table's key is not checked.
    w.Offen += r;
    w.Tisch = 0;
}

// The rectangle has to enclose what the function paints, as it stands for the part that may differ
// from the table. Whether the window was known is asked before the painter starts, because
// painting changes the key, and the inner block ends the painter before the key is read again.
void TTischMaler::FensterBemalen(const QRect& r, const std::function<void(QPainter&)>& zeichnen) {
    const bool bekannt = FFensterWieTisch && FFensterWieTisch->Fenster == Fenster.cacheKey();
    {
        QPainter p(&Fenster);
        zeichnen(p);
    }
    if (!bekannt) return;
    FFensterWieTisch->Offen += r;
    FFensterWieTisch->Fenster = Fenster.cacheKey();
}

// Brings a part of a picture into the window with as little writing as possible. For the table
// picture laid on its own place, just the open differences inside that part are copied. For
// another source or another place, the knowledge about the window is dropped and the rows are
// compared one by one. False means that the caller has to draw the part with a painter.
bool TTischMaler::AufFensterUebertragen(QPoint ort, const QImage& quelle, const QRect& aus) {
    // Every write to a picture changes its key.
    const bool gleicheStelle =
        &quelle == &TischBild && ort == aus.topLeft() && TischBild.rect().contains(aus);
    // Three things end the knowledge: a source that is not the table at its own place, a window
    // painted directly since (as the card animations do), or a table drawn on without notice. The
    // check of the table's key is left out while that key is 0.
    if (FFensterWieTisch &&
        (!gleicheStelle || FFensterWieTisch->Fenster != Fenster.cacheKey() ||
         (FFensterWieTisch->Tisch != 0 && FFensterWieTisch->Tisch != TischBild.cacheKey())))
        FFensterWieTisch.reset();
    if (!FFensterWieTisch) return ZeilenweiseUebertragen(Fenster, ort, quelle, aus);
    TFensterWieTisch& w = *FFensterWieTisch;
    // Suppose the open region is a sign of 240x40 and the whole scene is asked for: the
    // intersection is that one rectangle, and no other pixel is read or written. If the region is
    // empty, the loop does not run and the window stays untouched.
    for (const QRect& teil : w.Offen.intersected(aus))
        if (!ZeilenweiseUebertragen(Fenster, teil.topLeft(), TischBild, teil)) {
            FFensterWieTisch.reset();
            return false;
        }
    // The part laid on is the table's now.
    w.Fenster = Fenster.cacheKey();
    // Open places outside the part stay open for a later transfer. Once none is left the two
    // pictures are equal, so the table's key can be fixed again and unannounced drawing on it is
    // noticed from here on.
    w.Offen -= aus;
    if (w.Offen.isEmpty()) w.Tisch = TischBild.cacheKey();
    return true;
}

// Lays a part of a picture on the same place in the window. The red panel is painted again
// afterwards, since the copy may have covered it, and the window is told last so that it shows the
// finished state.
void TTischMaler::FensterKopieren(const QImage& quelle, const TRechteck& r) {
    if (!AufFensterUebertragen({r.left, r.top}, quelle, Q(r))) {
        QPainter p(&Fenster);
        p.drawImage(QPoint(r.left, r.top), quelle, Q(r));
    }
    WeisPanelUeberdecken(r);
    Umg.FensterAktualisieren(r);
}

// ---------------------------------------------------------------------------- table painting

void TTischMaler::KartenBitmapErzeugen() {
    try {
        // Marks the nine cards of seat 1 as played, so the scene starts without a hand until cards
        // are dealt.
        for (int s = 1; s <= 9; ++s) Tisch.Spiel.Hand[1][s].Gespielt = 1;
        Tisch.SpieltMit[1] = 0;
        // The sheet is drawn when the first card is: the window shows without it.
        KartenBild = QImage();
        KartensatzNummer = FranzoesischerSatz;
    } catch (const std::exception&) {
        Umg.FehlerLoggen("higruundkarten");
    }
}

// The sheet is fetched at the first card and kept. If the built-in set has the wrong size or
// throws, the member stays null, the null picture is returned and the next card tries again;
// drawing from a null picture paints nothing. The reference points at the member, so its content
// changes when KartensatzLaden replaces the sheet.
const QImage& TTischMaler::KartenBildHolen() const {
    if (!KartenBild.isNull()) return KartenBild;
    try {
        const QImage& eingebaut = EingebauterKartensatz(KartensatzNummer);
        // KartenGesicht works out places on a sheet of exactly this size, so another size would
        // cut faces out of the wrong cells.
        if (eingebaut.width() != SatzBreite || eingebaut.height() != SatzHoehe)
            Umg.FehlerMeldung("Kann Bitmap \"karten\" nicht erzeugen.\nSpeicherproblem.");
        else
            KartenBild = eingebaut;
    } catch (const std::exception&) {
        Umg.FehlerLoggen("higruundkarten");
    }
    return KartenBild;
}

const QImage& TTischMaler::Bietzahlen() {
    // Only Sticheln shows bids: drawn at the first.
    if (FBietzahlen.isNull()) FBietzahlen = BietzahlenBild();
    return FBietzahlen;
}

const QImage& TTischMaler::Symbole() const {
    return EingebauteTrumpfSymbole(KartensatzNummer);
}

// Draws the white card with its frame first and then the face from the sheet, set in by
// KartenRand. A card that KarteZeichenbar turns down is left out without a message.
void TTischMaler::KarteZeichnen(QPainter& p, int farbe, int wert, int x, int y) const {
    if (!KarteZeichenbar(farbe, wert, x)) return;
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    // The half pixel puts the one-pixel pen on whole pixels: for x = 100 the line runs at 100.5
    // and colours column 100, and the last column is 100 + KartenBreite - 1. Whole coordinates
    // would blur the line over two columns.
    p.drawRoundedRect(QRectF(x + 0.5, y + 0.5, KartenBreite - 1, KartenHoehe - 1), 6, 6);
    const TRechteck g = KartenGesicht(farbe, wert);
    p.drawImage(QPoint(x + KartenRand, y + KartenRand), KartenBildHolen(), Q(g));
}

// The picture goes onto the window and not onto the table picture, so the next transfer of the
// table over this place removes it again.
void TTischMaler::AufTischZeichnen(int x, int y, const QImage& bild) {
    try {
        if (!AufFensterUebertragen({x, y}, bild, bild.rect())) {
            QPainter p(&Fenster);
            p.drawImage(x, y, bild);
        }
        Umg.FensterAktualisieren({x, y, x + bild.width(), y + bild.height()});
    } catch (const std::exception&) {
        Umg.FehlerLoggen("KVFormCanvasDraw x=" + std::to_string(x) + " y=" + std::to_string(y));
    }
}

// Gives a copy of the table as it is without sign, panels or bids. Panels are painted on such a
// copy, so an old text does not show through a new one. There is no value before
// HintergrundAufbauen has finished, and none if the copy does not have the size asked for; callers
// then skip their drawing.
std::optional<QImage> TTischMaler::HintergrundAusschnittHolen(const TRechteck& r) const {
    if (!HintergrundBereit) return std::nullopt;
    QImage stueck = TischHintergrund().copy(Q(r));
    if (stueck.width() != r.Breite() || stueck.height() != r.Hoehe()) return std::nullopt;
    return stueck;
}

// Makes the clean background when it is first asked for. Until then it exists as the table picture
// plus the one piece kept from under the first drawing. Putting that piece back on a copy gives
// the clean picture, and the flag ensures this happens once per background.
const QImage& TTischMaler::TischHintergrund() const {
    if (FHintergrundAusstehend) {
        FHintergrund = TischBild.copy();
        if (!FUnterSchild.isNull()) {
            QPainter p(&FHintergrund);
            // Source mode replaces the pixels instead of blending them, so nothing of the sign is
            // left in the clean copy.
            p.setCompositionMode(QPainter::CompositionMode_Source);
            p.drawImage(FUnterSchildPos.x, FUnterSchildPos.y, FUnterSchild);
        }
        FHintergrundAusstehend = false;
    }
    return FHintergrund;
}

// The way to the table picture for drawing on it: it notes the place as differing from the window
// and secures the clean background. Both have to happen before the painter writes, so the
// rectangle must cover what is drawn. The window itself is not changed; the caller transfers the
// place afterwards.
QImage& TTischMaler::TischBildZumMalen(const TRechteck& r) {
    TischBildBemalt(Q(r));
    return TischBildVorbereiten(r);
}

// Puts off copying the whole table. The first place drawn over is saved as a small piece; drawing
// inside that piece again needs nothing more, because its clean pixels are already kept. The first
// drawing that reaches outside forces the full copy.
QImage& TTischMaler::TischBildVorbereiten(const TRechteck& r) {
    if (!FHintergrundAusstehend) return TischBild;
    const TRechteck ort{FUnterSchildPos.x, FUnterSchildPos.y, FUnterSchildPos.x + FUnterSchild.width(),
                        FUnterSchildPos.y + FUnterSchild.height()};
    if (FUnterSchild.isNull()) {
        // The first place drawn over keeps what lay there; the start draws its sign and no more.
        FUnterSchild = TischBild.copy(Q(r));
        FUnterSchildPos = {r.left, r.top};
    } else if (r.left < ort.left || r.top < ort.top || r.right > ort.right || r.bottom > ort.bottom) {
        // The full copy has to be made now, while the pixels outside the piece are still clean.
        // After that the piece has done its work and is dropped; the pending flag was cleared by
        // TischHintergrund, so later calls return at the top.
        TischHintergrund();
        FUnterSchild = QImage();
    }
    return TischBild;
}

void TTischMaler::TischMitteWiederherstellen() {
    FensterKopieren(TischBild, G.TischMitte());
}

void TTischMaler::WahlBereichLoeschen() {
    FensterKopieren(TischBild, WahlBereichLoeschRechteck);
}

void TTischMaler::TischNeuZeichnen() {
    // The flags are set opposite ways: the hand's cards count as played and so leave the hand,
    // while a 0 on the table cards and the trump card means that nothing lies there, which is how
    // TrumpfZeigen reads them too.
    for (int s = 1; s <= 9; ++s) Tisch.Spiel.Hand[1][s].Gespielt = 1;
    for (int i = 1; i <= 4; ++i) Tisch.TischKarten[i].Gespielt = 0;
    Tisch.Spiel.Trumpfkarte.Gespielt = 0;
    FormPaint();
    Umg.FensterSofortZeigen({0, 0, TischBreite, TischHoehe});
}

// Composes the whole scene: table, cards, trump choice, bids and labels, then the red panel and
// the status line. FSchritt grows with the progress and goes into the log on failure: "1345" there
// means that the scene was built but the drawing of the cards was not finished. The early returns
// keep it quiet before the first showing, on the start screen and while closing.
void TTischMaler::FormPaint() {
    if (VorErstemZeigen || Tisch.TischStatus == StartStatus || Tisch.Modus == ModusBeiStart ||
        SchliessenBegonnen || MalenAktiv)
        return;
    // After a failed paint a pause is kept, measured from the tick noted in the handler below.
    // Otherwise a lasting error would fill the log with each new paint.
    if (MalPauseAktiv(MalFehlerTick, Umg.TickZahl())) return;
    // Guards against a paint that starts while this one runs. It is cleared after the handler, so
    // a caught exception does not leave painting switched off.
    MalenAktiv = true;
    FSchritt = "1";
    try {
        FSchritt += "3";
        {
            // The scene is composed straight on the window's picture: a card reaching below the
            // scene is cut there as before, and nothing shows before the window is told.
            const QRect szeneFlaeche(0, 0, TischBreite, SzeneHoehe);
            // This wipes last time's cards: the window drew them itself, so their places are open
            // differences or the window's key has changed, and either way the table's pixels come
            // back.
            const bool tischDa = AufFensterUebertragen({0, 0}, TischBild, szeneFlaeche);
            FSchritt += "4";
            const TSzene szene = SzeneAufbauen(MalEingabenVonTisch(Tisch, Flags), G);
            FSchritt += "5";
            // Nothing lies on the table (the start screen): the window's picture stays as it is.
            const bool nichts = tischDa && szene.Karten.empty() && !szene.TrumpfWahl && !szene.Bietbilder &&
                                !szene.Wahl.Sichtbar && !szene.AnsageLabel;
            // The painting marks the whole scene as differing from the table, although the cards
            // cover just part of it. With nothing to draw the step is left out, so an empty scene
            // stays known as equal and the next paint copies nothing.
            if (!nichts)
                FensterBemalen(szeneFlaeche, [&](QPainter& p) {
                    p.setClipRect(szeneFlaeche);
                    if (!tischDa) p.drawImage(0, 0, TischBild, 0, 0, TischBreite, SzeneHoehe);
                    for (const TGelegteKarte& k : szene.Karten)
                        KarteZeichnen(p, k.Farbe, k.Wert, k.Position.x, k.Position.y);
                    FSchritt += "7";
                    if (szene.TrumpfWahl) TrumpfWahlBilderZeichnen(p);
                    if (szene.Bietbilder) AnsagenZeichnen(&p);
                    if (szene.Wahl.Sichtbar)
                        StichAnsageWahlZeichnen(szene.Wahl.Minimum, szene.Wahl.Verboten, &p, true);
                    FSchritt += "8";
                    if (szene.AnsageLabel) AnsageZeigen(&p);
                });
            FSchritt += "9";
            // The table was laid over the scene above, and the red panel lies on neither the table
            // nor the list of cards, so it has to be put back before the window is told.
            WeisPanelUeberdecken({0, 0, TischBreite, SzeneHoehe});
            Umg.FensterAktualisieren({0, 0, TischBreite, SzeneHoehe});
            if (std::any_of(VerbindungsSymbole.begin(), VerbindungsSymbole.end(),
                            [](int s) { return s != 0; }))
                VerbindungsStatusMalen(*this, VerbindungsSymbole);
            FSchritt += "10";
            StatusZeileZeichnen(7);
        }
        MalFehlerTick = 0;
    } catch (const std::exception&) {
        Umg.FehlerLoggen("formpaint s=" + FSchritt);
        MalFehlerTick = Umg.TickZahl();
    }
    MalenAktiv = false;
}

// Shows a card on its seat's place in the trick. For seat 1 the hand is drawn first, so the played
// card has left it before it appears on the table. The card goes onto the window alone and lasts
// beyond the next paint only if the scene contains it.
void TTischMaler::KarteAufTischZeigen(int sitz, int farbe, int wert) {
    if (!IstSitz(sitz) || VorErstemZeigen || SchliessenBegonnen) return;
    if (sitz == 1) HandNeuZeichnen();
    const TPunkt p = G.Platz(sitz);
    QPainter f(&Fenster);
    KarteZeichnen(f, farbe, wert, p.x, p.y);
    f.end();
    Umg.FensterAktualisieren(G.StichKarte(sitz));
}

// Draws the hand strip anew without the rest of the scene. The cards come from the same scene that
// FormPaint uses, so both put them in the same places; those without a slot do not belong to the
// hand and are passed over.
void TTischMaler::HandNeuZeichnen() {
    if (VorErstemZeigen || SchliessenBegonnen || Tisch.Modus == ModusBeiStart) return;
    const TRechteck streifen = G.HandStreifen();
    QPainter f(&Fenster);
    f.drawImage(QPoint(streifen.left, streifen.top), TischBild, Q(streifen));
    for (const TGelegteKarte& k : SzeneAufbauen(MalEingabenVonTisch(Tisch, Flags), G).Karten)
        if (k.Slot) KarteZeichnen(f, k.Farbe, k.Wert, k.Position.x, k.Position.y);
    f.end();
    Umg.FensterAktualisieren(streifen);
}

void TTischMaler::HandStreifenLeeren() {
    FensterKopieren(TischBild, G.HandStreifen());
}

// The speed is in pixels per second and the duration in milliseconds: 400 pixels at 800 give 400 /
// 800 * 1000 = 500 ms. Raising the speed to at least 1 avoids dividing by zero, and a distance of
// 0 still gives 1 ms, as KarteBewegenIn divides by the duration.
void TTischMaler::KarteBewegen(int farbe, int wert, TPunkt von, TPunkt nach, int geschwindigkeit) {
    const double strecke = std::hypot(nach.x - von.x, nach.y - von.y);
    KarteBewegenIn(farbe, wert, von, nach,
                   std::max(1.0, std::trunc(strecke / std::max(1, geschwindigkeit) * 1000)));
}

// For seats 2 to 4 the card flies in from the point where RueckholZiel would send it back to. Seat
// 1's card gets no flight here and appears at once. KarteAufTischZeigen then draws the card in its
// final place.
void TTischMaler::LegeAufTisch(int sitz, int farbe, int wert, double dauerMs) {
    if (!IstSitz(sitz) || VorErstemZeigen || SchliessenBegonnen) return;
    if (sitz >= 2) {
        KarteBewegenIn(farbe, wert, RueckholZiel(G, sitz), G.Platz(sitz), std::clamp(dauerMs, 10.0, 2000.0));
    }
    KarteAufTischZeigen(sitz, farbe, wert);
}

// The reverse of laying a card: it flies from its place in the trick to the seat's side and
// disappears. Seat 5 is accepted besides the four seats; it uses seat 1's place but its own
// target.
void TTischMaler::KarteVomTischNehmen(int sitz, int farbe, int wert) {
    if (sitz < 1 || sitz > 5 || VorErstemZeigen || SchliessenBegonnen) return;
    const TPunkt von = G.Platz(sitz == 5 ? 1 : sitz);
    const TPunkt nach = RueckholZiel(G, sitz);
    // The flight takes twice what BewegungsDauer gives, held between 1 and 2000 ms so that an odd
    // tempo setting can neither freeze the table nor give a duration of 0.
    const double dauer =
        std::clamp(2.0 * BewegungsDauer(von, 160000 / AnimationsTempo(GibtTempo), nach), 1.0, 2000.0);
    // The place is empty under the flying card (seat 5's card lies on seat 1's place).
    FensterKopieren(TischBild, G.StichKarte(sitz == 5 ? 1 : sitz));
    // The place was cleared just before because KarteBewegenIn copies the window as its clean
    // ground. With the card still lying there, it would reappear under the flying one.
    KarteBewegenIn(farbe, wert, von, nach, dauer, true);
    if (sitz == 1 || sitz == 5) HandNeuZeichnen();
}

// Plays the sorting of the hand by the clock and not by counting frames, so a slow machine shows
// fewer steps in the same time. The loop does not return before the plan's duration has passed.
void TTischMaler::HandOrdnenAnimieren(const Feld<TKarte, 1, 9>& vorher, const Feld<TKarte, 1, 9>& nachher) {
    if (VorErstemZeigen || SchliessenBegonnen || Tisch.Modus == ModusBeiStart) return;
    try {
        const THandOrdnen plan = HandOrdnenPlanen(vorher, nachher, GibtTempo);
        const TRechteck streifen = G.HandStreifen();
        std::vector<TGelegteKarte> alt;
        bool erstes = true;
        const std::uint32_t t0 = Umg.TickZahl();
        for (;;) {
            const double t = Umg.TickZahl() - t0;
            std::vector<TGelegteKarte> bild = HandOrdnenBild(plan, t);
            // A frame is drawn when the positions differ from the last one shown. The first is
            // drawn in any case, since there is nothing to compare it with.
            if (erstes || bild != alt) {
                QPainter f(&Fenster);
                f.drawImage(QPoint(streifen.left, streifen.top), TischBild, Q(streifen));
                for (const TGelegteKarte& k : bild)
                    KarteZeichnen(f, k.Farbe, k.Wert, k.Position.x, k.Position.y);
                f.end();
                Umg.FensterSofortZeigen(streifen);
                alt = std::move(bild);
                erstes = false;
            }
            // The test comes after the drawing, so a frame with t at or beyond the duration is
            // still shown and the cards end in their final order, even with a duration of 0.
            if (t >= plan.Dauer) break;
        }
    } catch (const std::exception&) {
        Umg.FehlerLoggen("proc ordnekarten");
    }
}

// Moves one card over the window in a straight line and returns when it has arrived. The duration
// is in milliseconds and has to be above 0 because the elapsed time is divided by it; the methods
// here pass at least 1. With weg the card is removed at the end, otherwise it stays painted on the
// window at its goal.
void TTischMaler::KarteBewegenIn(int farbe, int wert, TPunkt von, TPunkt nach, double dauer, bool weg) {
    const TRechteck ziel{nach.x, nach.y, nach.x + KartenBreite, nach.y + KartenHoehe};
    // What lies under the moving card: the window as it was before the move.
    const QImage sauber = Fenster.copy();
    TRechteck alt = ziel;
    bool erstes = true;
    const std::uint32_t t0 = Umg.TickZahl();
    for (;;) {
        const double t = (Umg.TickZahl() - t0) / dauer;
        // At t = 1 or later the goal itself is taken, so rounding and a late tick cannot leave the
        // card beside it. Before that the way is cut to whole pixels: from 300 to 500 at t = 0.25
        // gives 350.
        const TPunkt p = t >= 1 ? nach
                                : TPunkt{von.x + static_cast<int>(t * (nach.x - von.x)),
                                         von.y + static_cast<int>(t * (nach.y - von.y))};
        const TRechteck neu{p.x, p.y, p.x + KartenBreite, p.y + KartenHoehe};
        if (erstes || !(neu == alt)) {
            QPainter f(&Fenster);
            if (!erstes) f.drawImage(QPoint(alt.left, alt.top), sauber, Q(alt));
            KarteZeichnen(f, farbe, wert, p.x, p.y);
            f.end();
            // Old and new place are shown together in one rectangle. Shown one after the other,
            // the card would vanish for a moment between two steps.
            const TRechteck beide = erstes ? neu : RechteckVereinigen(alt, neu);
            // Flights may begin or end beyond the edge, such as the deal's starting points at y =
            // -140, so the rectangle is cut to the table. If nothing of it remains, the window is
            // not told.
            const TRechteck sichtbar{std::max(0, beide.left), std::max(0, beide.top),
                                     std::min(TischBreite, beide.right), std::min(TischHoehe, beide.bottom)};
            if (sichtbar.Breite() > 0 && sichtbar.Hoehe() > 0) Umg.FensterSofortZeigen(sichtbar);
            alt = neu;
            erstes = false;
        }
        if (t >= 1) break;
    }
    if (weg) {
        QPainter f(&Fenster);
        f.drawImage(QPoint(alt.left, alt.top), sauber, Q(alt));
        f.end();
        const TRechteck sichtbar{std::max(0, alt.left), std::max(0, alt.top),
                                 std::min(TischBreite, alt.right), std::min(TischHoehe, alt.bottom)};
        if (sichtbar.Breite() > 0 && sichtbar.Hoehe() > 0) Umg.FensterSofortZeigen(sichtbar);
    }
}

// Deals seat 1's nine cards one after the other, flying from the dealer's side to their slots. A
// dealer outside the four seats counts as seat 1. KarteBewegen returns on arrival and leaves the
// card painted, so the hand fills up without being drawn again in between.
void TTischMaler::KartenAusteilenAnimieren(const TSpielSituation& s) {
    if (VorErstemZeigen || SchliessenBegonnen || Tisch.Modus == ModusBeiStart) return;
    std::string schritte = "1";
    try {
        const int geber = IstSitz(s.Geber) ? s.Geber : 1;
        const std::string schluessel = "Sp_" + std::to_string(geber) + "_gibt";
        int vorgabe = GibtTempo;
        // For dealer 3 the default is a third higher, and a higher number means a slower card: 300
        // becomes 400, and the speed falls from 160000 / 300 = 533 to 160000 / 400 = 400 pixels
        // per second.
        if (geber == 3) vorgabe = GibtTempo * 4 / 3;
        int tempo = vorgabe;
        // A stored text that is no number gives 0, which the next line raises to 1 because the
        // tempo is divided by below.
        if (const auto wert = Umg.EinstellungLesen("KSpeed", schluessel)) tempo = std::atoi(wert->c_str());
        if (tempo <= 0) tempo = 1;
        // Written back even when unchanged, so that the key stands in the settings after the first
        // deal with the value that was used.
        Umg.EinstellungSchreiben("KSpeed", schluessel, std::to_string(tempo));
        // A tempo above 160000 gives 0 here, which KarteBewegen raises to 1.
        const int geschwindigkeit = 160000 / tempo;
        // Indexed by the dealer's seat, which starts at 1, so the first entry is not used.
        static constexpr TPunkt starts[5] = {{0, 0}, {300, 600}, {800, 240}, {700, -140}, {300, -140}};
        schritte += "5";
        // The hand area is cleared first; the cards arrive one after the other.
        const TRechteck streifen = G.HandStreifen();
        FensterKopieren(TischBild, streifen);
        for (int j = 1; j <= 9; ++j) {
            const TKarte& k = s.Hand[1][j];
            KarteBewegen(k.Farbe, k.Wert, starts[geber], HandSlotPosition(j), geschwindigkeit);
        }
    } catch (const std::exception&) {
        Umg.FehlerLoggen("zeigespieler1_EXT s=" + schritte + " I/O-ERR=0");
    }
}

// Darkens a picture in place. The rows are read as 32-bit pixels, so a format other than the three
// tested is first converted to RGB32. Scanline access detaches the picture, which keeps others
// that shared its data unchanged.
void TTischMaler::BildAbdunkeln(int prozent, QImage& bild) {
    if (bild.format() != QImage::Format_RGB32 && bild.format() != QImage::Format_ARGB32 &&
        bild.format() != QImage::Format_ARGB32_Premultiplied)
        bild = bild.convertToFormat(QImage::Format_RGB32);
    // KanalAbdunkeln is worked out once for the 256 possible channel values and then looked up,
    // instead of being called three times for every pixel. The alpha value passes through
    // unchanged.
    std::array<int, 256> kanal{};
    for (int c = 0; c < 256; ++c) kanal[c] = KanalAbdunkeln(prozent, c);
    for (int y = 0; y < bild.height(); ++y) {
        auto* zeile = reinterpret_cast<QRgb*>(bild.scanLine(y));
        for (int x = 0; x < bild.width(); ++x) {
            const QRgb c = zeile[x];
            zeile[x] = qRgba(kanal[qRed(c)], kanal[qGreen(c)], kanal[qBlue(c)], qAlpha(c));
        }
    }
}

// ---------------------------------------------------------------------------- card sets

void TTischMaler::KartensatzLaden(int aufrufer, int satz) {
    // Changes to a card set: its own sheet if the settings name a usable one, otherwise the
    // built-in. The set's number and names are then stored, and what shows the old cards or names
    // is drawn anew. The text built here marks both messages on the info channel and the log
    // entry.
    const std::string kennung = "Kartensatz s=" + std::to_string(aufrufer) + " " + std::to_string(satz);
    try {
        Tisch.Online().InfoKanalSenden(kennung, 0);
        // Just the two known sets have a key for a sheet of the user's. With another number the
        // key stays empty and nothing is changed; the two messages are still sent.
        const std::string schluessel = satz == FranzoesischerSatz ? "FrzSet"
                                       : satz == DeutscherSatz    ? "DtSet"
                                                                  : "";
        if (!schluessel.empty()) {
            // The built-in set again (the program's start): the cards and their names stay.
            const bool eingebautWieVorher = satz == KartensatzNummer && KartenBild.isNull();
            std::string pfad = Umg.EinstellungLesen("Allgemein", schluessel).value_or("");
            if (!pfad.empty()) {
                QImage bild;
                if (!bild.load(Text(pfad))) {
                    Umg.FehlerMeldung("Konnte den Kartensatz " + pfad + " nicht laden.\n" +
                                      Umg.Produktname() + " verwendet die Stadardkarten.");
                    pfad.clear();
                } else if (bild.width() != SatzBreite || bild.height() != SatzHoehe) {
                    Umg.FehlerMeldung("Die Kartensatz-BMP muss 819x556 Pixels gross sein.");
                    pfad.clear();
                } else {
                    KartenBild = bild.convertToFormat(QImage::Format_ARGB32_Premultiplied);
                }
            }
            if (pfad.empty()) {
                // The built-in set is drawn at its first card (KartenBildHolen).
                KartenBild = QImage();
                // Reached when no sheet was named and also when the named one failed, as the path
                // is emptied then. Removing the setting keeps the same error message from coming
                // back at the next change of set.
                Umg.EinstellungLoeschen("Allgemein", schluessel);
            }
            KartensatzNummer = satz;
            Umg.EinstellungSchreiben("Kartensatz", "Nummer", std::to_string(satz));
            const TKartenNamen neu = KartenNamenFuerSatz(satz);
            // KartenNamen must still hold the old names here, since the text on show is searched
            // for them. It takes the new ones further down.
            Tisch.StatusBox = StatusTextUmbenennen(Tisch.StatusBox, KartenNamen, neu);
            // A redraw is needed if the set changed, if a sheet had already been fetched, or if
            // the user's own sheet was loaded just now. At a start with the built-in set none of
            // these holds and the work is saved.
            const bool neuZeichnen = !eingebautWieVorher || !KartenBild.isNull();
            if (neuZeichnen) {
                StatusZeileZeichnen(2);
                FormPaint();
            }
            // Unforced, the sign is drawn again only when its names have changed since.
            TrumpfZeigen(Tisch.KartenGegeben ? int{Tisch.Spiel.Trumpf} : int{leer}, neuZeichnen);
            KartenNamen = neu;
            Tisch.KartenNamen = neu;
            // Waiting for the estimate, the Differenzler trump is said again in the new words.
            if (Tisch.Modus == Differenzler && Tisch.TischStatus == Warte_auf_Eingabe) {
                std::array<std::string, 5> namen{};
                for (int i = 1; i <= 4; ++i) namen[i] = SpielerName(i);
                TStatusDaten d = StatusDatenVonTisch(Tisch, namen);
                d.KartenNamen = neu;
                Tisch.SetzeStatusBox(DiffTrumpfText(d));
            }
        }
        Tisch.Online().InfoKanalSenden(kennung + " " + std::to_string(KartensatzNummer), 0);
    } catch (const std::exception&) {
        Umg.FehlerLoggen(kennung);
    }
}

// ---------------------------------------------------------------------------- background

QImage TTischMaler::KartenEckeHolen(const TKarte& karte, int breite, int hoehe) const {
    // A card that cannot be drawn gives a white corner of the size asked for, so the caller gets a
    // picture of that size in this case too.
    if (!KarteZeichenbar(karte.Farbe, karte.Wert, 0)) {
        QImage leer(breite, hoehe, QImage::Format_RGB32);
        leer.fill(Qt::white);
        return leer;
    }
    // Taken at the face's own corner: strides of 92 × 140 over the sheet's 91 × 139 cells would
    // drift into the neighbouring card.
    const TRechteck g = KartenGesicht(karte.Farbe, karte.Wert);
    return KartenBildHolen().copy(g.left, g.top, breite, hoehe);
}

// Asks whether a picture file is worth loading. A file of less than two bytes counts as unusable
// and is removed if the caller allows it. True says nothing about the content: loading can still
// fail, and HintergrundAufbauen deals with that.
bool TTischMaler::BilddateiBrauchbar(const std::string& pfad, bool loeschenErlaubt) {
    try {
        if (!Existiert(pfad)) return false;
        if (std::filesystem::file_size(pfad) < 2) {
            if (loeschenErlaubt) Loeschen(pfad);
            return false;
        }
        Umg.DeinstallDateiMerken(pfad);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// Builds the table picture from the first source that works and then resets what was derived from
// the old one. bildBehalten keeps the picture already drawn, as HintergrundBildLaden needs it;
// mitTisch asks for the card table on top. The sign is drawn in a block of its own, so a failure
// while loading does not keep it from appearing.
void TTischMaler::HintergrundAufbauen(int aufrufer, bool bildBehalten, bool mitTisch) {
    FSchritt = "1";
    const std::string g = " g=" + std::to_string(aufrufer);
    try {
        // What is drawn on the table picture below is marked where it is drawn.
        TischBildVorbereiten({0, 0, TischBreite, TischHoehe});
        if (!Umg.TischAnzeigen()) mitTisch = false;
        bool tischGemalt = false;
        if (!bildBehalten) {
            bool geladen = false;
            const std::string daten = Umg.DatenVerzeichnis();
            struct Quelle {
                std::string Pfad;
                bool Loeschbar;
                bool Benutzerbild;
            };
            // The edition's picture lies in the program folder and is never deleted.
            const Quelle quellen[3] = {
                {daten.empty() ? "" : daten + "titt.bmp", true, true},
                {Umg.ProgrammOrdner().empty() ? "" : Umg.ProgrammOrdner() + "kvOnline/spec_edition/titt.bmp",
                 false, false},
                {daten.empty() ? "" : daten + "titers.bmp", true, false}};
            // The order decides: the user's picture, then the edition's, then a second one in the
            // data folder. The loop ends at the first that loads; an empty path is turned down by
            // BilddateiBrauchbar.
            for (const Quelle& q : quellen) {
                FSchritt += "a";
                if (!BilddateiBrauchbar(q.Pfad, q.Loeschbar)) continue;
                QImage bild;
                if (!bild.load(Text(q.Pfad))) {
                    // A picture that fails to load is skipped; the next source is tried.
                    if (q.Loeschbar) Loeschen(q.Pfad);
                    continue;
                }
                if (q.Benutzerbild) {
                    // The setting tells whether the user's picture already contains a table. If it
                    // does, none may be drawn over it; if the setting is missing, one is drawn.
                    // Because this overrides the caller's wish, TischAnzeigen has to be asked
                    // again.
                    const auto mit = Umg.EinstellungLesen("HigruBild", "MitTisch");
                    mitTisch = !(mit && (*mit == "1" || *mit == "true" || *mit == "True"));
                    if (!Umg.TischAnzeigen()) mitTisch = false;
                }
                TischBildBemalt(TischBild.rect());
                QPainter(&TischBild).drawImage(0, 0, bild);
                geladen = true;
                break;
            }
            if (!geladen) {
                FSchritt += "d";
                // A gradient shows in bands on a display of few colours: plain green there.
                if (Umg.Farbtiefe() < 16) {
                    // The whole picture is announced as changed right before it is drawn on. The
                    // branch with the built-in table leaves this to its method, which may find
                    // that nothing needs drawing.
                    TischBildBemalt(TischBild.rect());
                    QPainter(&TischBild)
                        .fillRect(0, 0, TischBild.width(), TischBild.height(), QColor(0, 128, 0));
                } else if (mitTisch && EingebauterTisch()) {
                    EingebautesTischBildMalen();
                    tischGemalt = true;
                } else {
                    TischBildBemalt(TischBild.rect());
                    QPainter p(&TischBild);
                    VerlaufMalen(p);
                }
            }
        }
        FSchritt += "3";
        // A picture from a file or a plain background gets its table here. The built-in one
        // already has it, and a second pass would lay the half-transparent shadow on twice.
        if (mitTisch && !tischGemalt) {
            TischBildBemalt(TischBild.rect());
            TischMalen(TischBild);
        }
        FSchritt += "4";
        // The table picture itself is now the clean background, so the copy is left pending. The
        // status strip and the darkened box were cut from the old background and have to be made
        // again.
        FHintergrund = QImage();
        FUnterSchild = QImage();
        FHintergrundAusstehend = true;
        HintergrundBereit = true;
        FStatusStreifen = QImage();
        FStandBox = QImage();
    } catch (const std::exception&) {
        Umg.FehlerLoggen("higrumachen s=" + FSchritt + g);
    }
    try {
        // The new background has no sign, so it is forced. A 0 for the set also makes the
        // comparison in TrumpfZeigen fail.
        SchildSatz = 0;
        TrumpfZeigen(Tisch.KartenGegeben ? int{Tisch.Spiel.Trumpf} : int{leer}, true);
    } catch (const std::exception&) {
        Umg.FehlerLoggen("higrumachen 3 s=" + FSchritt + g);
    }
}

void TTischMaler::VerlaufMalen(QPainter& p) const {
    if (FVerlauf.isNull()) FVerlauf = VerlaufKachel();
    // The tile is laid every 60 pixels, going on past the right edge so that no gap stays when the
    // width is no multiple of 60.
    for (int x = 0; x < TischBreite + 60; x += 60) p.drawImage(x, 0, FVerlauf);
}

// True if no file of an edition changes the table. The picture then depends on the program and its
// geometry alone, which is the condition for keeping it from one start to the next.
bool TTischMaler::EingebauterTisch() const {
    const std::string daten = Umg.DatenVerzeichnis();
    return daten.empty() || (!Existiert(daten + "kvOnline/spec_edition/speced.txt") &&
                             !Existiert(daten + "kvOnline/spec_edition/tisch.bmp"));
}

// The head names what the kept picture depends on: the kind of tile and the rectangles of picture,
// table and cross. If one of them changes, the kept picture no longer matches and is drawn anew.
std::string TTischMaler::TischBildKopf() const {
    std::string teile = std::string("Tischbild 1 ") + kTischKachelArt;
    for (const TRechteck& r : {TRechteck{0, 0, TischBreite, TischHoehe}, G.TischRechteck(),
                               G.KreuzSenkrecht(), G.KreuzWaagrecht()})
        teile += " " + std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) +
                 "," + std::to_string(r.bottom);
    return BildKopf(teile);
}

// The store for a single table picture. The reference is good until a call finds another data
// folder and replaces the store, so it should not be held for long.
const TBildAblage& TTischMaler::TischAblage() {
    if (auto neu = AblageWennNeu(FTischBilder.get(), kTischBildDatei, 1)) FTischBilder = std::move(neu);
    return *FTischBilder;
}

// Null means that the present store still belongs to the data folder and is kept. A new store is
// made at the first use and whenever the folder has changed in the meantime. Without a data folder
// the file name is empty.
std::unique_ptr<TBildAblage> TTischMaler::AblageWennNeu(const TBildAblage* ablage, const char* name,
                                                        std::size_t eintraege) const {
    const std::string daten = Umg.DatenVerzeichnis();
    const std::string datei = daten.empty() ? std::string() : daten + name;
    if (ablage && ablage->Datei() == datei) return nullptr;
    return std::make_unique<TBildAblage>(datei, eintraege);
}

void TTischMaler::EingebautesTischBildMalen() {
    // The start's picture came from the kept one, and nothing was drawn on it since: its key
    // changes with every write.
    if (FAbgelegtesTischBild && TischBild.cacheKey() == *FAbgelegtesTischBild) return;
    // From here on the picture is no longer the one fetched at the start, so the noted key must
    // not match again by accident.
    FAbgelegtesTischBild.reset();
    const TBildAblage& ablage = TischAblage();
    const std::string kopf = TischBildKopf();
    const QImage abgelegt = ablage.Holen(kopf);
    TischBildBemalt(TischBild.rect());
    {
        QPainter p(&TischBild);
        VerlaufMalen(p);
    }
    TischMalen(TischBild);
    // The fresh drawing is compared with the kept one, so the file is written when something
    // changed and left alone otherwise. With no kept picture the comparison gives false and the
    // picture is stored.
    if (!BildGleich(TischBild, abgelegt) && ablage.Ablegen(kopf, TischBild))
        Umg.DeinstallDateiMerken(kTischBildDatei);
}

// Draws the card table on a background: none if the edition switches it off, the edition's own
// picture if it loads, otherwise the wooden one with its cross. An edition picture that does not
// load falls through to the wooden table.
void TTischMaler::TischMalen(QImage& ziel) {
    const std::string daten = Umg.DatenVerzeichnis();
    if (!daten.empty() && Existiert(daten + "kvOnline/spec_edition/speced.txt")) {
        common::TIniDatei edition(daten + "kvOnline/spec_edition/speced.txt");
        if (edition.ReadInteger("Optionen", "Tisch", 1) != 1) return;
    }
    const TRechteck r = G.TischRechteck();
    QImage tisch;
    if (!daten.empty() && Existiert(daten + "kvOnline/spec_edition/tisch.bmp") &&
        tisch.load(Text(daten + "kvOnline/spec_edition/tisch.bmp"))) {
        TischbildMitSchattenMalen(ziel, r, tisch);
        return;
    }
    // The wood's tile is the same at every start: kept like the start's sign. A change to its
    // drawing changes the number in the head.
    if (FTischKachel.isNull()) FTischKachel = StartBildHolen(BildKopf(kTischKachelArt), TischKachel);
    TischMitKachelnMalen(ziel, r, FTischKachel);
    QPainter p(&ziel);
    p.setPen(QColor(128, 0, 0));
    p.setBrush(QColor(128, 0, 0));
    // drawRect with a one-pixel pen covers one pixel more than its width, hence the minus 1: a bar
    // of width 10 is drawn with 9 and fills exactly 10 columns.
    for (const TRechteck& balken : {G.KreuzSenkrecht(), G.KreuzWaagrecht()})
        p.drawRect(balken.left, balken.top, balken.Breite() - 1, balken.Hoehe() - 1);
}

// The size comes from the picture and not from the rectangle, of which only the upper left corner
// is used, so an edition's table may be larger or smaller than the built-in one.
void TischbildMitSchattenMalen(QImage& ziel, const TRechteck& r, const QImage& tisch) {
    QPainter p(&ziel);
    p.setRenderHint(QPainter::Antialiasing);
    // A soft shadow under the table, then the table with rounded corners.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 70));
    p.drawRoundedRect(QRectF(r.left + 3, r.top + 4, tisch.width(), tisch.height()), 15, 15);
    QPainterPath ecken;
    ecken.addRoundedRect(QRectF(r.left, r.top, tisch.width(), tisch.height()), 15, 15);
    p.setClipPath(ecken);
    p.drawImage(r.left, r.top, tisch);
}

// Draws a table of the rectangle's size from a tile. The tile is repeated sideways only: row y of
// the tile lies on row y of the table, so it has to reach down the table's full height.
void TischMitKachelnMalen(QImage& ziel, const TRechteck& r, const QImage& kachel) {
    const int breite = r.Breite(), hoehe = r.Hoehe();
    QPainter p(&ziel);
    p.setRenderHint(QPainter::Antialiasing);
    // The shadow and the table are drawn a band of rows at a time: Qt spreads a fill of many rows
    // over worker threads, and the start would wait for them to be made. The bands cut the rows
    // only (a clip for the shadow, the tile's rows for the table), so every pixel is what one fill
    // gives. Wider bands start the threads again.
    constexpr int kBand = 32;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 70));
    const QRectF schatten(r.left + 3, r.top + 4, breite, hoehe);
    // The bands follow each other without overlapping. That matters because the shadow is half
    // transparent: a row covered by two bands would come out darker. The first band starts a row
    // above the shadow and the last reaches its lower edge.
    for (int y = r.top + 3; y <= r.top + 4 + hoehe; y += kBand) {
        p.setClipRect(QRect(0, y, ziel.width(), kBand));
        p.drawRoundedRect(schatten, 15, 15);
    }
    // The tiles go straight under the rounded corners: no picture of the whole table is made.
    QPainterPath ecken;
    ecken.addRoundedRect(QRectF(r.left, r.top, breite, hoehe), 15, 15);
    p.setClipPath(ecken);
    // The last piece in each direction is cut to what remains: a width of 450 gives four tiles of
    // 100 and one of 50, a height of 100 gives bands of 32, 32, 32 and 4.
    for (int y = 0; y < hoehe; y += kBand)
        for (int x = 0; x < breite; x += 100)
            p.drawImage(r.left + x, r.top + y, kachel, 0, y, std::min(100, breite - x),
                        std::min(kBand, hoehe - y));
}

// Takes a picture chosen by the user as the new background. It is copied to the skins folder, the
// present one is put aside, and the new one is checked, cut to size, stored as titt.bmp and drawn.
// A picture that is too small changes neither titt.bmp nor the table on show. The numbered
// messages on the info channel record how far it came.
void TTischMaler::HintergrundBildLaden(const std::string& pfad) {
    if (pfad.empty()) return;
    Tisch.Online().InfoKanalSenden("Bild laden " + pfad, 191);
    if (!Existiert(pfad)) {
        Tisch.Online().InfoKanalSenden("Datei existiert nicht", 192);
        Umg.FehlerMeldung("Die Datei\n" + pfad + "\nexistiert nicht.");
        Tisch.Online().InfoKanalSenden("Bild laden END", 196);
        return;
    }
    // The user finds his pictures again in the skins folder; the background before this one is
    // kept as titt2.bmp.
    if (!Umg.SkinsOrdner().empty()) InOrdnerKopieren(pfad, Umg.SkinsOrdner());
    const std::string daten = Umg.DatenVerzeichnis();
    // The copy is made if there is no titt2.bmp yet or if its content differs. Comparing the
    // checksums saves writing the same picture again.
    if (!daten.empty() && Existiert(daten + "titt.bmp") &&
        (!Existiert(daten + "titt2.bmp") ||
         common::MD5VonDatei(daten + "titt.bmp") != common::MD5VonDatei(daten + "titt2.bmp"))) {
        std::error_code f;
        std::filesystem::copy_file(daten + "titt.bmp", daten + "titt2.bmp",
                                   std::filesystem::copy_options::overwrite_existing, f);
    }
    QImage bild;
    // The ending decides the reader, in upper or lower case. With another ending nothing is
    // loaded, the picture stays null with the size 0x0, and it ends in the branch for pictures
    // that are too small.
    const QString endung = QFileInfo(Text(pfad)).suffix().toUpper();
    if (endung == "BMP") {
        bild.load(Text(pfad), "BMP");
    } else if (endung == "JPG" && !bild.load(Text(pfad), "JPG")) {
        Umg.FehlerMeldung(Umg.Produktname() + " kann diese JPG Datei leider nicht öffnen.");
    }
    if (bild.width() >= TischBreite && bild.height() >= TischHoehe) {
        const std::string stamm = QFileInfo(Text(pfad)).completeBaseName().toStdString();
        // A name ending in _1 says that the picture brings its own table: wald_1.jpg has the stem
        // wald_1 and stores "1", wald.jpg stores "0". HintergrundAufbauen reads the setting again
        // at later starts.
        const bool mitTisch = stamm.size() >= 2 && stamm.compare(stamm.size() - 2, 2, "_1") == 0;
        Umg.EinstellungSchreiben("HigruBild", "MitTisch", mitTisch ? "1" : "0");
        // A larger picture is not scaled; its upper left part of table size is taken.
        const QImage zugeschnitten = bild.copy(0, 0, TischBreite, TischHoehe);
        if (!daten.empty()) {
            const std::string titt = daten + "titt.bmp";
            Umg.DeinstallDateiMerken(titt);
            zugeschnitten.save(Text(titt), "BMP");
        }
        QPainter(&TischBildZumMalen({0, 0, TischBreite, TischHoehe})).drawImage(0, 0, zugeschnitten);
        // The picture was drawn just above, so it is kept and no source is searched. The flag is
        // turned round because a picture with its own table needs none drawn on it.
        HintergrundAufbauen(3, true, !mitTisch);
        Tisch.SetzeStatusBox(Umg.Produktname());
        FormPaint();
        SchildNamenZuruecksetzen();
        Tisch.Online().InfoKanalSenden("Bild übernommen.", 195);
    } else {
        const std::string text =
            "Problem : Die ausgewählte Bitmap ist zu klein.\n\nSie benötigen eine BMP/JPG mit Format " +
            std::to_string(TischBreite) + "x" + std::to_string(TischHoehe);
        Tisch.Online().InfoKanalSenden(text, 193);
        Tisch.Online().InfoKanalSenden(
            "Ausgewähltes Bild: " + std::to_string(bild.width()) + "x" + std::to_string(bild.height()), 194);
        Umg.FehlerMeldung(text);
    }
    Tisch.Online().InfoKanalSenden("Bild laden END", 196);
}

// Goes back to the background without the user's picture. titt.bmp is put aside as titt2.bmp and
// then removed, since HintergrundAufbauen would otherwise find it first and take it again.
void TTischMaler::StandardHintergrund() {
    std::string schritt = "1";
    try {
        const std::string daten = Umg.DatenVerzeichnis();
        if (!daten.empty() && Existiert(daten + "titt.bmp")) {
            std::error_code f;
            std::filesystem::copy_file(daten + "titt.bmp", daten + "titt2.bmp",
                                       std::filesystem::copy_options::overwrite_existing, f);
            Umg.DeinstallDateiMerken(daten + "titt2.bmp");
            Loeschen(daten + "titt.bmp");
        }
        schritt = "2";
        HintergrundAufbauen(1, false, true);
        schritt = "3";
        // The whole window is covered at once, including the parts below the scene that FormPaint
        // does not lay anew.
        FensterKopieren(TischBild, {0, 0, TischBreite, TischHoehe});
        FormPaint();
        SchildNamenZuruecksetzen();
    } catch (const std::exception&) {
        Umg.FehlerMeldung("Fehler beim Erstellen des Hintergrundes. \nAblaufcode = " + schritt);
    }
}

// Mode 0 goes straight to the standard background. Any other mode switches between the picture
// beside the program and the standard one, with HintergrundUmschalter remembering which comes
// next.
void TTischMaler::HintergrundBildUmschalten(int modus) {
    if (modus == 0) {
        StandardHintergrund();
        HintergrundUmschalter = 0;
        return;
    }
    const std::string programm = Umg.ProgrammOrdner(), daten = Umg.DatenVerzeichnis();
    bool genommen = false;
    if (HintergrundUmschalter == 0 && !programm.empty() && !daten.empty() &&
        Existiert(programm + "titt.jpg")) {
        // Only a copy is loaded and removed again; the picture beside the program stays.
        const std::string kopie = daten + "titt0.jpg";
        std::error_code f;
        std::filesystem::copy_file(programm + "titt.jpg", kopie,
                                   std::filesystem::copy_options::overwrite_existing, f);
        // The copy is tried out first, because HintergrundBildLaden would answer a broken or small
        // picture with a message to the user. Here the standard background is taken instead
        // without one.
        QImage probe;
        if (Existiert(kopie) && probe.load(Text(kopie)) && probe.width() >= TischBreite &&
            probe.height() >= TischHoehe) {
            HintergrundBildLaden(kopie);
            genommen = true;
        }
        Loeschen(kopie);
    }
    if (!genommen) StandardHintergrund();
    HintergrundUmschalter = HintergrundUmschalter == 0 ? 1 : 0;
}

// ---------------------------------------------------------------------------- status strip

const QImage& TTischMaler::StatusStreifen() {
    // The darkened bottom of the table picture, kept until the background changes.
    if (FStatusStreifen.width() != TischBild.width()) {
        // A missing strip has the width 0 and so differs from the table's, which is how
        // HintergrundAufbauen asks for a new one. The copy has its own pixels, so darkening it
        // leaves the table picture as it is.
        FStatusStreifen = TischBild.copy(0, TischBild.height() - StatusStreifenHoehe, TischBild.width(),
                                         StatusStreifenHoehe);
        BildAbdunkeln(30, FStatusStreifen);
    }
    return FStatusStreifen;
}

// Shows the darkened strip without a text. The table picture is not touched, so the strip exists
// in the window alone.
void TTischMaler::StatusZeileLoeschen() {
    if (!TischBildBereit || TischBild.width() <= 1) return;
    const int oben = TischBild.height() - StatusStreifenHoehe;
    FensterBemalen({0, oben, TischBild.width(), StatusStreifenHoehe},
                   [&](QPainter& w) { w.drawImage(0, oben, StatusStreifen()); });
    Umg.FensterAktualisieren({0, TischHoehe - StatusStreifenHoehe, TischBild.width(), TischHoehe});
}

// Returns the strip with the text on it. The picture first shares its data with the kept strip;
// the painter detaches it, so the kept one stays without text and can be used for the next line.
QImage TTischMaler::StatusZeileBild(const std::string& text, int raum) {
    QImage streifen = StatusStreifen();
    QPainter p(&streifen);
    p.setRenderHint(QPainter::TextAntialiasing);
    int hoehe = 20;
    const QString t = Text(text);
    // The text is set as large as its space allows, going down from 20 by one at a time. It stops
    // at 1 even if the text is still too wide, so a very long text cannot keep the loop running.
    QFont f = TischSchrift(hoehe);
    while (hoehe > 1 && QFontMetrics(f).horizontalAdvance(t) > raum) f = TischSchrift(--hoehe);
    p.setFont(f);
    p.setPen(Qt::white);
    TextOben(p, 20, 5, t);
    p.end();
    return streifen;
}

// The length in front of the text marks where it begins and how far it goes, so "Hallo" is written
// as 5:Hallo. The space is part of the head because it decides the font size.
std::string TTischMaler::StartZeileKopf(const std::string& text, int raum) {
    return BildKopf("Statuszeile 1 " + std::to_string(raum) + "\n" + std::to_string(text.size()) + ":" +
                    text);
}

// Fetches the start's line from the store or draws and stores it. The kept picture is two strips
// high: the upper half is the table as it was under the line, the lower half the finished line.
// Comparing the upper half with today's table tells whether the lower one can still be used.
QImage TTischMaler::StartStatusZeile(const std::string& text, int raum) {
    // Kept with the strip of the table picture it was drawn on: the kept line is taken only while
    // that strip is the same, so a new background or table draws it anew. A change to the drawing
    // changes the number in the head.
    const int h = StatusStreifenHoehe, b = TischBild.width(), oben = TischBild.height() - h;
    const TBildAblage& ablage = StartAblage();
    const std::string kopf = StartZeileKopf(text, raum);
    // The file name is part of the key, so a change of the data folder leads to a new look into
    // the store even if the text is the same.
    const std::string schluessel = ablage.Datei() + "\n" + kopf;
    if (FStartZeileKopf != schluessel) {
        FStartZeile = ablage.Holen(kopf);
        FStartZeileKopf = schluessel;
    }
    // Size and format are checked before the rows are compared, because the comparison reads four
    // bytes a pixel and would run past the end of a smaller picture. A null picture fails here.
    bool gleich = oben >= 0 && FStartZeile.width() == b && FStartZeile.height() == 2 * h &&
                  FStartZeile.format() == TischBild.format();
    for (int y = 0; gleich && y < h; ++y)
        gleich = std::memcmp(FStartZeile.constScanLine(y), TischBild.constScanLine(oben + y),
                             static_cast<std::size_t>(b) * 4) == 0;
    if (gleich) {
        // The lower half as it lies in the kept picture, which the copy holds alive.
        auto* halter = new QImage(FStartZeile);
        return QImage(
            halter->constScanLine(h), b, h, halter->bytesPerLine(), halter->format(),
            [](void* i) { delete static_cast<QImage*>(i); }, halter);
    }
    // The ground is copied from the table picture itself and not from the darkened strip, because
    // it is the table that the next start compares it with.
    const QImage grund = TischBild.copy(0, oben, b, h);
    const QImage streifen = StatusZeileBild(text, raum);
    QImage beide(b, 2 * h, grund.format());
    QPainter p(&beide);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(0, 0, grund);
    p.drawImage(0, h, streifen);
    p.end();
    if (ablage.Ablegen(kopf, beide)) {
        Umg.DeinstallDateiMerken(kStartBilderDatei);
        FStartZeile = beide;
    } else {
        // Without a kept copy the key is emptied, so the next call looks into the store again
        // instead of trusting the picture fetched before.
        FStartZeileKopf.clear();
    }
    return streifen;
}

// Draws the current status text over the strip at the bottom of the window. Nothing is drawn on
// the start screen, before the first showing or while the program or session ends. The number of
// the caller serves the log alone.
void TTischMaler::StatusZeileZeichnen(int aufrufer) {
    if (Tisch.Modus == ModusBeiStart || SitzungsEndeAnfragen > 0 || !TischBildBereit || VorErstemZeigen ||
        SchliessenBegonnen || TischBild.width() <= 1)
        return;
    const std::string text = Tisch.StatusBox;
    try {
        const int breite = TischBild.width();
        // The space left for the text depends on the width and on whether a network game is
        // running.
        const int raum = StatusTextRaum(breite, Tisch.Link().IstNetzSpiel());
        // The start's line is kept while it stands; the first other text ends that.
        if (!LetzteStatusZeile.empty() && LetzteStatusZeile != text.substr(0, 140)) FErsteStatusZeile = false;
        const bool erste = FErsteStatusZeile;
        const QImage streifen = erste ? StartStatusZeile(text, raum) : StatusZeileBild(text, raum);
        const int oben = TischBild.height() - StatusStreifenHoehe;
        FensterBemalen({0, oben, breite, StatusStreifenHoehe},
                       [&](QPainter& w) { w.drawImage(0, oben, streifen); });
        Umg.FensterAktualisieren({0, TischHoehe - StatusStreifenHoehe, breite, TischHoehe});
        // Just the first 140 bytes are remembered, so the comparison above cuts the new text the
        // same way; otherwise a longer text would look changed every time.
        LetzteStatusZeile = text.substr(0, 140);
    } catch (const std::exception&) {
        Umg.FehlerLoggen("showbox a=" + std::to_string(aufrufer) + " s=" + FSchritt + " l=" + text);
    }
}

// Works out the line for the state of the game and shows it when its time has come; until then the
// present line is drawn again. In the two modes tested at the end it also updates the points panel
// or the button for doubling.
void TTischMaler::StatusDesSpielsZeigen(std::uint32_t gebenTick) {
    std::array<std::string, 5> namen{};
    for (int i = 1; i <= 4; ++i) namen[i] = SpielerName(i);
    TStatusDaten d = StatusDatenVonTisch(Tisch, namen);
    d.Kartensatz = KartensatzNummer;
    d.KartenNamen = KartenNamen;
    d.IstNetzSpiel = Tisch.Link().IstNetzSpiel();
    d.PunkteCSpAnzeigen = Umg.EinstellungLesen("Einstellungen", "PunkteCSp anzeigen").value_or("0") == "1";
    const auto text = StatusZeileDesSpiels(d);
    // A points line waits 2000 ms after a deal so that the deal's own text can be read; an empty
    // line has nothing to keep and takes it at once.
    // The deal's text that names who leads is over once he has led.
    const std::string& alt = Tisch.StatusBox;
    const bool ausspielVorbei =
        Tisch.Spiel.KartenGespielt > 0 &&
        (alt.ends_with(" - Sie sind am Ausspiel !") || alt.find(" Am Ausspiel : ") != std::string::npos);
    // Four reasons let the new text through: it is marked as urgent, 2000 ms have passed since the
    // deal, no text stands there, or the one naming who leads is out of date. With a deal at tick
    // 10000, a points line at 11500 still waits and one at 12000 is shown.
    const bool zeigen =
        text && (text->Sofort || Umg.TickZahl() - gebenTick >= 2000 || alt.empty() || ausspielVorbei);
    if (zeigen && text->Text != Tisch.StatusBox)
        Tisch.SetzeStatusBox(text->Text);
    else
        StatusZeileZeichnen(3);
    if (Tisch.Modus == Differenzler) PunktePanelZeichnen(d.DiffAnsagen[1], d.Spiel.Punkte[1]);
    // The callback is optional and is called only if one has been set.
    if (Tisch.Modus == SidiBarrani && DoppelnZeigen) DoppelnZeigen(StatusZeileSidiGebot(d).DoppelnSichtbar);
}

// ---------------------------------------------------------------------------- trump sign

int TTischMaler::SymbolZelle(int trumpf) {
    // The result is the left edge of a 40-pixel cell in the row of symbols, not an index:
    // SymbolZellenBild divides by 40, so Kreuz with 120 becomes symbol 3. Values without a case of
    // their own share the cell at 320.
    switch (trumpf) {
        case Herz:
            return 0;
        case Ecken:
            return 80;
        case Kreuz:
            return 120;
        case Schaufel:
            return 40;
        case obenabe:
            return 160;
        case undenufe:
            return 200;
        case obeslalom:
            return 240;
        case undeslalom:
            return 280;
        case GSlalom:
            return 360;
        default:
            return 320;
    }
}

// Chooses the cell for the sign, which differs from SymbolZelle in one case: in the Coiff2
// variant, a running round whose trump entry is TMisere shows the cell at 400, symbol 10, whatever
// trump is passed in.
int TTischMaler::SchildSymbolZelle(const TTisch& tisch, int trumpf) {
    // The remainder keeps a negative sign in C++, so it is moved into 0 to 9 before it serves as
    // an index: -3 becomes 7. Round 10 uses entry 0.
    int reihe = tisch.Runde % 10;
    if (reihe < 0) reihe += 10;
    if (tisch.Regeln.CoiffeurArt == Coiff2 && tisch.Regeln.CoiffeurRundenTrumpf[reihe] == TMisere &&
        tisch.TischStatus == Im_Spiel)
        return 400;
    return SymbolZelle(trumpf);
}

QImage TTischMaler::TrumpfSymbolBild(int trumpf) const {
    return SymbolZellenBild(SymbolZelle(trumpf));
}

QImage TTischMaler::SymbolZellenBild(int zelle) const {
    QImage bild(40, 40, QImage::Format_ARGB32_Premultiplied);
    bild.fill(Qt::transparent);
    // For another set number there are no symbols, and the picture stays fully transparent, so the
    // sign shows its ground there.
    if (KartensatzNummer == FranzoesischerSatz || KartensatzNummer == DeutscherSatz) {
        QPainter p(&bild);
        QPainterPath kreis;
        kreis.addEllipse(QRectF(0, 0, 40, 40));
        p.setClipPath(kreis);
        p.drawImage(0, 0, EingebautesTrumpfSymbol(KartensatzNummer, zelle / 40));
    }
    return bild;
}

// Draws the sign with the trump symbol and the four names on the table picture and brings it to
// the window. It remembers what the sign shows and returns early if nothing of that has changed,
// unless erzwingen is set. A number outside the trump range is ignored.
void TTischMaler::TrumpfZeigen(int trumpf, bool erzwingen) {
    if (trumpf < 0 || trumpf >= FarbenAnzahl) return;
    Tisch.Programm().InfoPufferAnfuegen("zeige_trumpf " + std::string(TrumpfName(trumpf)) + " zeige " +
                                        (erzwingen ? "1" : "0"));
    if (!TischBildBereit) return;
    std::string schritt = "1";
    try {
        // The names are compared with those drawn last. SchildNamenZuruecksetzen relies on this
        // when it puts "*" in their place.
        bool namenGeaendert = false;
        for (int i = 1; i <= 4; ++i)
            if (SchildNamen[i] != SpielerName(i)) namenGeaendert = true;
        // The seat whose name is written in white, or 0 for none. In the Sticheln game it is the
        // highest bidder; in the two other modes it is the trump maker, as soon as a trump is set.
        int markiert = 0;
        if (Tisch.Modus == Sticheansagen)
            markiert = Tisch.Sticheln().Hoechstbietender;
        else if ((Tisch.Modus == AlveraSchieber || Tisch.Modus == SidiBarrani) && trumpf != leer)
            markiert = Tisch.Spiel.TrumpfMacher;
        // The trump maker may be named after the trump was shown: the white name follows it.
        const int zelle = SchildSymbolZelle(Tisch, trumpf);
        if (SchildSatz == KartensatzNummer && trumpf == SchildTrumpf && !namenGeaendert &&
            markiert == SchildMarkiert && zelle == SchildZelle && !erzwingen)
            return;
        schritt = "3";
        SchildMarkiert = markiert;
        SchildZelle = zelle;
        SchildTrumpf = trumpf;
        Tisch.GezeigterTrumpf = static_cast<byte>(trumpf);
        SchildSatz = KartensatzNummer;
        const auto zeichnen = [&] {
            if (FSchild.isNull()) FSchild = NamenSchildBild();
            // The empty sign is drawn once and copied for each use, so the names of an earlier
            // sign do not lie under the new ones.
            QImage bild = FSchild.copy();
            QPainter p(&bild);
            p.setRenderHint(QPainter::Antialiasing);
            p.setRenderHint(QPainter::TextAntialiasing);
            schritt = "6";
            p.drawImage(100, 0, SymbolZellenBild(zelle));
            schritt = "7";
            const QFont f = TischSchrift(15);
            p.setFont(f);
            const QFontMetrics m(f);
            for (int i = 1; i <= 4; ++i) {
                QString name = Text(SpielerName(i));
                while (!name.isEmpty() && m.horizontalAdvance(name) > 94) name.chop(1);
                p.setPen(i == markiert ? Qt::white : Qt::black);
                // Seats 1 and 2 share the lower line, 3 and 4 the upper; 1 and 4 stand at the
                // left, 2 and 3 end five pixels from the right edge. A name is cut to at most 94
                // pixels, so on the left it ends at 5 + 94 = 99, just before the symbol at 100.
                const int y = (i == 1 || i == 2) ? 20 : 5;
                const int x = (i == 1 || i == 4) ? 5 : bild.width() - m.horizontalAdvance(name) - 5;
                TextOben(p, x, y, name);
            }
            p.end();
            return bild;
        };
        // The sign without a trump is the start screen's: kept from the last start while its set,
        // cell, white seat and names are the same, so that the start draws no text in its font.
        // A change to the drawing above changes the number in the head.
        QImage schild;
        if (trumpf == leer) {
            schild = StartBildHolen(StartSchildKopf(zelle, markiert), zeichnen);
        } else {
            schild = zeichnen();
        }
        schritt = "8";
        const TPunkt pos = G.SchildPosition();
        const TRechteck r{pos.x, pos.y, pos.x + schild.width(), pos.y + schild.height()};
        // The sign becomes part of the table picture, so each later transfer of the table brings
        // it along. As the first thing drawn on a new background, it is also the piece that
        // TischBildVorbereiten keeps the ground of.
        QPainter t(&TischBildZumMalen(r));
        t.drawImage(pos.x, pos.y, schild);
        t.end();
        bool kartenDa = Tisch.Spiel.Trumpfkarte.Gespielt != 0;
        for (int i = 1; i <= 4; ++i)
            if (Tisch.TischKarten[i].Gespielt) kartenDa = true;
        // With cards on the table the sign is painted over what the window shows; otherwise its
        // rectangle is taken from the table picture. The direct painting changes the window's key,
        // so the next transfer compares rows.
        if (kartenDa) {
            QPainter w(&Fenster);
            w.drawImage(pos.x, pos.y, schild);
            w.end();
            Umg.FensterAktualisieren(r);
        } else {
            FensterKopieren(TischBild, r);
        }
        // Noted after the drawing has succeeded. If it fails, the old names stay and a later call
        // with changed names tries again.
        for (int i = 1; i <= 4; ++i) SchildNamen[i] = SpielerName(i);
    } catch (const std::exception&) {
        Umg.FehlerLoggen("schilder fa=" + std::string(TrumpfName(trumpf)) + " z=" + (erzwingen ? "1" : "0") +
                         " n=0 g=0 s=" + schritt);
    }
}

std::string TTischMaler::StartSchildKopf(int zelle, int markiert) const {
    std::string kopf = "Namenschild 1 " + std::to_string(KartensatzNummer) + " " + std::to_string(zelle) +
                       " " + std::to_string(markiert);
    // Each name with its length, so that no two lists of names read alike.
    for (int i = 1; i <= 4; ++i) {
        const std::string name = SpielerName(i);
        kopf += "\n" + std::to_string(name.size()) + ":" + name;
    }
    return BildKopf(kopf);
}

// The small pictures of the start share this store of eight entries: the sign, the wood's tile and
// the first status line. A new data folder brings a new store.
const TBildAblage& TTischMaler::StartAblage() {
    if (auto neu = AblageWennNeu(FStartBilder.get(), kStartBilderDatei, 8)) FStartBilder = std::move(neu);
    return *FStartBilder;
}

// Returns the picture kept under the head or draws it and puts it into the store. The head has to
// name everything the drawing depends on, since a match is returned without looking at it further.
// If storing fails, the drawn picture is still returned and the next call draws again.
QImage TTischMaler::StartBildHolen(const std::string& kopf, const std::function<QImage()>& zeichnen) {
    const TBildAblage& ablage = StartAblage();
    QImage bild = ablage.Holen(kopf);
    if (!bild.isNull()) return bild;
    bild = zeichnen();
    if (ablage.Ablegen(kopf, bild)) Umg.DeinstallDateiMerken(kStartBilderDatei);
    return bild;
}

void TTischMaler::TrumpfSchildZeichnen(int aufrufer) {
    if (Tisch.Modus == ModusBeiStart) return;
    try {
        TrumpfZeigen(Tisch.KartenGegeben ? int{Tisch.Spiel.Trumpf} : int{leer}, true);
    } catch (const std::exception&) {
        Umg.FehlerLoggen("schilder a=" + std::to_string(aufrufer));
    }
}

// "*" stands for names that have not been drawn, so the comparison in TrumpfZeigen sees a change;
// the sign is forced besides.
void TTischMaler::SchildNamenZuruecksetzen() {
    for (int i = 1; i <= 4; ++i) SchildNamen[i] = "*";
    TrumpfZeigen(Tisch.KartenGegeben ? int{Tisch.Spiel.Trumpf} : int{leer}, true);
}

void TTischMaler::TrumpfWahlBilderZeichnen(QPainter& p) {
    try {
        QImage bild(240, 40, QImage::Format_ARGB32_Premultiplied);
        bild.fill(Qt::transparent);
        if (KartensatzNummer == FranzoesischerSatz || KartensatzNummer == DeutscherSatz) {
            QPainter b(&bild);
            b.setRenderHint(QPainter::Antialiasing);
            QPainterPath kreise;
            // Six circles of 40 pixels side by side, the third from x = 80 to 120. Used together
            // as one clip they let the first six cells of the symbol row through in a single
            // drawing and keep the corners transparent.
            for (int k = 1; k <= 6; ++k) kreise.addEllipse(QRectF(40 * k - 40, 0, 40, 40));
            b.setClipPath(kreise);
            b.drawImage(0, 0, Symbole(), 0, 0, 240, 40);
        }
        p.drawImage(WahlBereich.left, WahlBereich.top, bild);
    } catch (const std::exception&) {
        Umg.FehlerLoggen("proc zeigetruempfe");
    }
}

// Draws the label in the announcement area, or clears the area when the flag is off, since the
// ground is taken from the table picture in both cases. A painter is passed in while FormPaint is
// composing; without one the window is painted and told here.
void TTischMaler::AnsageZeigen(QPainter* p) {
    if (Tisch.Modus == ModusBeiStart || !TischBildBereit) return;
    try {
        const TRechteck r = G.AnsageBereich();
        QImage bereich = TischBild.copy(Q(r));
        if (Flags.SchaetzungsFeldSichtbar) {
            QPainter b(&bereich);
            b.setRenderHint(QPainter::TextAntialiasing);
            // The font shrinks from 30 until the word is narrower than 140 pixels or the size has
            // reached 11. The text is then set so that it ends at 140, the right edge of what is
            // shown.
            int hoehe = 30;
            QFont f = TischSchrift(hoehe);
            while (hoehe > 11 && QFontMetrics(f).horizontalAdvance("Ansage") >= 140)
                f = TischSchrift(--hoehe);
            b.setFont(f);
            b.setPen(PanelFarbe);
            TextOben(b, 140 - QFontMetrics(f).horizontalAdvance("Ansage"), 0, "Ansage");
        }
        if (p) {
            p->drawImage(r.left, r.top, bereich, 0, 0, 140, 30);
        } else {
            QPainter w(&Fenster);
            w.drawImage(r.left, r.top, bereich, 0, 0, 140, 30);
            w.end();
            Umg.FensterAktualisieren({r.left, r.top, r.right, r.top + 30});
        }
    } catch (const std::exception&) {
        Umg.FehlerLoggen("zeigeansage");
    }
}

// ---------------------------------------------------------------------------- panels and standings

void TTischMaler::PunktePanelZeichnen(int schaetzung, int punkte) {
    // Writes the points beside the seats for the estimating game. Seat 1 is drawn in any case, the
    // other three if the texts allow it. The panels go onto the table picture, so they survive the
    // next FormPaint.
    std::array<std::string, 5> namen{};
    for (int i = 1; i <= 4; ++i) namen[i] = SpielerName(i);
    const TPunktePanelTexte texte =
        PunktePanelTexte(StatusDatenVonTisch(Tisch, namen), schaetzung, punkte, Tisch.Wertung.DiffGanzOffen);
    // Seats 1 and 4 sit left of the table and end their text at the panel's right edge.
    auto panel = [&](int sitz) {
        const TRechteck r = G.PunktePanel(sitz);
        // Starting from the clean ground removes the last number. An empty text therefore clears
        // the panel, as its ground is still laid on below.
        auto stueck = HintergrundAusschnittHolen(r);
        if (!stueck) return;
        if (!texte.Text[sitz].empty()) {
            QPainter p(&*stueck);
            p.setRenderHint(QPainter::TextAntialiasing);
            p.setFont(TischSchrift(25));
            p.setPen(Qt::white);
            const QString t = Text(texte.Text[sitz]);
            const bool rechts = sitz == 1 || sitz == 4;
            const int x = rechts ? r.Breite() - QFontMetrics(p.font()).horizontalAdvance(t) : 0;
            TextOben(p, x, 0, t);
        }
        QPainter(&TischBildZumMalen(r)).drawImage(r.left, r.top, *stueck);
        FensterKopieren(TischBild, r);
    };
    panel(1);
    if (texte.AndereZeigen)
        for (int s = 2; s <= 4; ++s) panel(s);
}

// Gathers what the standings need from the table, so SchlussstandZeichnen works on these values
// and not on the game's state. A total exists from the second round on, in modes that count one.
TStandEingaben TTischMaler::StandEingabenVonTisch() const {
    TStandEingaben e;
    e.HatGesamtstand = HatMatchTotale(Tisch.Modus) && Tisch.Runde > 1;
    for (int s = 1; s <= 4; ++s) {
        e.Gesamt[s] = Tisch.MatchStand[s];
        e.Namen[s] = SpielerName(s);
    }
    e.Misere = Tisch.MisereModus != 0;
    e.Beendet = Tisch.TischStatus == Spiel_beendet;
    e.Runde = Tisch.Runde;
    // The table of names is read up to index 20; a higher mode takes the name of KeinSpiel instead
    // of reading past it.
    e.SpielName = SpielName[Tisch.Modus <= 20 ? Tisch.Modus : KeinSpiel];
    e.Sticheln = Tisch.Modus == Sticheansagen;
    for (int s = 1; s <= 4; ++s) e.StichelnMarken[s] = Tisch.Wertung.Sticheln.MarkeBis[s];
    e.KeineKarteGespielt = Tisch.Spiel.KartenGespielt == 0;
    return e;
}

// Puts the clean background back where the standings stood. As the box grows with its texts, the
// widest one drawn so far counts; with the plain width the end of a long name would stay on the
// table.
void TTischMaler::ZwischenresultatLoeschen() {
    try {
        const TRechteck r{StandBox.left, StandBox.top,
                          StandBox.left + std::max(StandBox.Breite(), FStandBreite), StandBox.bottom};
        auto stueck = HintergrundAusschnittHolen(r);
        if (!stueck) return;
        QPainter(&TischBildZumMalen(r)).drawImage(r.left, r.top, *stueck);
        FensterKopieren(TischBild, r);
    } catch (const std::exception&) {
        Umg.FehlerLoggen("leere_zwires");
    }
}

void TTischMaler::SpielBoxenLoeschen() {
    ZwischenresultatLoeschen();
    for (int s = 1; s <= 4; ++s) {
        const TRechteck r = G.PunktePanel(s);
        if (auto stueck = HintergrundAusschnittHolen(r)) {
            QPainter(&TischBildZumMalen(r)).drawImage(r.left, r.top, *stueck);
            FensterKopieren(TischBild, r);
        }
    }
}

// Has two tasks. With zeigen it draws the box with title, names and totals, provided there is a
// total. Without it the box is cleared and the round's totals and ranks are written to the
// settings. Without a total the ranks keep their initial values.
void TTischMaler::SchlussstandZeichnen(bool zeigen, const TStandEingaben& e) {
    TStandOrdnung ordnung;
    if (e.HatGesamtstand) ordnung = StandOrdnen(e.Gesamt, e.Misere);
    std::optional<QImage> box;
    if (zeigen && e.HatGesamtstand) {
        // The darkened ground is kept after the first time. A missing one has the width 0 and is
        // made from the clean background. A copy is handed on, so the texts do not get into the
        // kept picture.
        if (FStandBox.width() == StandBox.Breite()) {
            box = FStandBox.copy();
        } else if (auto stueck = HintergrundAusschnittHolen(StandBox)) {
            BildAbdunkeln(20, *stueck);
            FStandBox = *stueck;
            box = stueck;
        }
    } else {
        box = HintergrundAusschnittHolen(StandBox);
    }
    if (box && zeigen && e.HatGesamtstand) {
        // The standing is reported at the start of a round, before a card is played, and at the
        // end of the game, and not each time the box is drawn in between.
        if (Umg.StandMelden() && (e.KeineKarteGespielt || e.Beendet))
            Umg.StandAnOnlineClient(
                StandMeldeText(e.SpielName, e.Beendet, e.Runde, e.Namen, e.Gesamt, ordnung));
        // The box grows with its texts; beyond the kept darkened background the clean one is darkened too.
        const QFont f = TischSchrift(19);
        const QFontMetrics m(f);
        const QString titel = Text(StandTitel(e.Beendet, e.Runde));
        int nameBreite = 0, zahlBreite = 0, markenBreite = 0;
        std::array<std::string, 5> marken{};
        for (int s = 1; s <= 4; ++s) {
            nameBreite = std::max(nameBreite, m.horizontalAdvance(Text(e.Namen[s])));
            zahlBreite = std::max(zahlBreite, m.horizontalAdvance(Text(StandZahlText(e.Gesamt[s]))));
            // The current round counts as one: a mark up to round 7 in round 5 gives 7 - 5 + 1 =
            // 3.
            if (e.Sticheln && !e.Beendet) marken[s] = StichelnMarkenText(e.StichelnMarken[s] - e.Runde + 1);
            markenBreite = std::max(markenBreite, m.horizontalAdvance(Text(marken[s])));
        }
        // With names 80 and numbers 30 pixels wide and no marks, the rows need 80 + 30 + 28 = 138.
        // A title of 100 needs 112, so the box becomes 138 wide. The numbers end at 80 + 30 + 14 =
        // 124, and marks would begin at 132.
        const int breite =
            std::max(nameBreite + zahlBreite + 28 + markenBreite, m.horizontalAdvance(titel) + 12);
        QImage bild(breite, StandBox.Hoehe(), QImage::Format_RGB32);
        {
            auto grund = HintergrundAusschnittHolen(
                {StandBox.left, StandBox.top, StandBox.left + breite, StandBox.bottom});
            if (grund) {
                BildAbdunkeln(20, *grund);
                bild = grund->convertToFormat(QImage::Format_RGB32);
            }
            QPainter p(&bild);
            p.drawImage(0, 0, *box);
            p.setRenderHint(QPainter::TextAntialiasing);
            p.setFont(f);
            p.setPen(PanelFarbe);
            TextOben(p, 6, 3, titel);
            for (int s = 1; s <= 4; ++s) {
                // The title takes the first line at y = 3, and a row number of 1 puts a name at
                // 23. The rank thus decides the line, while the seats are gone through in order.
                const int y = 20 * ordnung.Zeile[s] + 3;
                p.setPen(s == 1 ? QColor(Qt::white) : PanelFarbe);
                TextOben(p, 6, y, Text(e.Namen[s]));
                const QString zahl = Text(StandZahlText(e.Gesamt[s]));
                TextOben(p, nameBreite + zahlBreite + 14 - m.horizontalAdvance(zahl), y, zahl);
                if (!marken[s].empty()) TextOben(p, nameBreite + zahlBreite + 22, y, Text(marken[s]));
            }
        }
        // Grows and is not reduced here, so ZwischenresultatLoeschen also covers a wider box from
        // before.
        FStandBreite = std::max(FStandBreite, bild.width());
        QPainter(&TischBildZumMalen({StandBox.left, StandBox.top, StandBox.left + bild.width(),
                                     StandBox.top + bild.height()}))
            .drawImage(StandBox.left, StandBox.top, bild);
        FensterKopieren(TischBild,
                        {StandBox.left, StandBox.top, StandBox.left + bild.width(), StandBox.bottom});
    } else if (box) {
        QPainter(&TischBildZumMalen({StandBox.left, StandBox.top, StandBox.left + box->width(),
                                     StandBox.top + box->height()}))
            .drawImage(StandBox.left, StandBox.top, *box);
        FensterKopieren(TischBild, StandBox);
    }
    if (!zeigen) {
        if (e.Runde != 0) Umg.EinstellungSchreiben("LetzteRunde", "Nr", std::to_string(e.Runde));
        for (int s = 1; s <= 4; ++s) {
            // The key joins seat and round, so seat 2 in round 5 is written under 2_5 and a
            // repeated call overwrites the same entry.
            const std::string k = std::to_string(s) + "_" + std::to_string(e.Runde);
            Umg.EinstellungSchreiben("PuVerlauf", k, std::to_string(e.Gesamt[s]));
            Umg.EinstellungSchreiben("RaVerlauf", k, std::to_string(ordnung.Zeile[s]));
            Umg.AblaufcodeZeileMerken("PuVerlauf_" + k + "=" + std::to_string(e.Gesamt[s]));
            Umg.AblaufcodeZeileMerken("RaVerlauf_" + k + "=" + std::to_string(ordnung.Zeile[s]));
        }
    }
}

// ---------------------------------------------------------------------------- Sticheln bids

void TTischMaler::ScheibeZeichnen(QImage& feld, int zahl) {
    // Draws a disc of 80 pixels with a number on it. The rings shrink by one pixel on each side
    // and get lighter from 25 to 125; the last is filled with white and makes the ground for the
    // number.
    QPainter p(&feld);
    p.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i <= 5; ++i) {
        p.setPen(i == 0 ? QColor(0, 0, 0, 0) : QColor(25 * i, 25 * i, 25 * i));
        p.setBrush(i == 5 ? QBrush(Qt::white) : QBrush(Qt::NoBrush));
        p.drawEllipse(QRectF(i, i, 80 - 2 * i, 80 - 2 * i));
    }
    // The digit: every pixel of its cell that is not white.
    QImage zelle =
        Bietzahlen().copy(60 * std::clamp(zahl, 0, 10) + 1, 0, 60, 60).convertToFormat(QImage::Format_ARGB32);
    // The cell was converted to ARGB32, so white pixels can be set to 0, which is fully
    // transparent. Otherwise the cell's square would cover part of the rings.
    for (int y = 0; y < zelle.height(); ++y) {
        auto* z = reinterpret_cast<QRgb*>(zelle.scanLine(y));
        for (int x = 0; x < zelle.width(); ++x)
            if ((z[x] & 0xffffff) == 0xffffff) z[x] = 0;
    }
    p.drawImage(10, 10, zelle);
}

// Lays a field on the table picture, so that it stays, and on the window, so that it is seen. With
// a painter passed in, the window is already being painted: Qt allows one painter at a time on a
// picture, so that one has to be used, and its owner tells the window.
void TTischMaler::FeldAufTischUndFenster(const QImage& bild, int x, int y, QPainter* p) {
    QPainter(&TischBildZumMalen({x, y, x + bild.width(), y + bild.height()})).drawImage(x, y, bild);
    if (p) {
        p->drawImage(x, y, bild);
    } else {
        QPainter w(&Fenster);
        w.drawImage(x, y, bild);
        w.end();
        Umg.FensterAktualisieren({x, y, x + bild.width(), y + bild.height()});
    }
}

// Draws the bids beside the seats. art 0 clears the four fields, 1 shows the bidder and the
// highest bidder, 2 shows a number at one seat, and 3 clears one seat. The fields start from the
// clean background, so drawing one without a number is what clears it.
void TTischMaler::BietbildZeichnen(int sitz, int art, const std::string& text, QPainter* p) {
    if (Tisch.TischStatus == VerlaufFrageNachNeuGeben) return;
    // Once play has begun the bids are over, and whatever was asked for turns into clearing.
    if (Tisch.TischStatus == Im_Spiel || Tisch.Spiel.KartenGespielt > 0) art = 0;
    std::array<QImage, 5> felder;
    // The four grounds are fetched before the first is drawn: if one is missing, nothing is
    // changed at all.
    for (int i = 1; i <= 4; ++i) {
        auto stueck = HintergrundAusschnittHolen(G.SitzBildFelder[i]);
        if (!stueck) return;
        felder[i] = stueck->convertToFormat(QImage::Format_RGB32);
    }
    // A text that does not begin with a digit gives 10, the last cell of the row of numbers.
    // GebotZeichnen uses this for its "X".
    const int textZahl =
        !text.empty() && std::isdigit(static_cast<unsigned char>(text[0])) ? std::atoi(text.c_str()) : 10;
    auto zeichnen = [&](int i, std::optional<int> zahl) {
        if (zahl) ScheibeZeichnen(felder[i], *zahl);
        FeldAufTischUndFenster(felder[i], G.SitzBildFelder[i].left, G.SitzBildFelder[i].top, p);
    };
    try {
        if (art == 0) {
            for (int i = 1; i <= 4; ++i) zeichnen(i, std::nullopt);
        } else if (art == 1) {
            const int hoechst = Tisch.Sticheln().Hoechstbietender;
            for (int i = 1; i <= 4; ++i) {
                if (i != sitz && i != hoechst) {
                    zeichnen(i, std::nullopt);
                    continue;
                }
                // Suppose seat 2 leads with 5 and seat 3 sends "X". Seat 3 keeps the 10, seat 2
                // gets its 5 from the sign GebotZeichnen remembered, and seats 1 and 4 are
                // cleared. If the bidder leads himself, the number comes from his text.
                int d = 10;
                if (sitz == hoechst)
                    d = textZahl;
                else if (i == hoechst && !GebotsZeichen[i].empty() &&
                         std::isdigit(static_cast<unsigned char>(GebotsZeichen[i][0])))
                    d = GebotsZeichen[i][0] - '0';
                zeichnen(i, d);
            }
        } else if (art == 2 && IstSitz(sitz)) {
            zeichnen(sitz, textZahl);
        } else if (art == 3 && IstSitz(sitz)) {
            zeichnen(sitz, std::nullopt);
        }
    } catch (const std::exception&) {
        Umg.FehlerLoggen(art == 1 ? "Sticheln1 bietbild" : "Sticheln2 bietbild");
    }
}

// Shows the estimates of the four seats. The fields lie on the table picture, so they need drawing
// only when an estimate has changed; a text of four characters serves to notice that.
void TTischMaler::AnsagenZeichnen(QPainter* p) {
    if (Tisch.TischStatus == Im_Spiel && Tisch.Spiel.KartenGespielt > 0) {
        // "AAAA" cannot arise from digits and X, so the comparison below fails the next time and
        // the fields are drawn in any case.
        LetzteAnsagenAnzeige = "AAAA";
        BietbildZeichnen(0, 0, "", p);
        return;
    }
    Flags.AnsagenSichtbar = true;
    std::string text;
    int angesagt = 0;
    for (int i = 1; i <= 4; ++i) {
        const int a = Tisch.Sticheln().SticheAnsagen[i];
        // One character for each seat, X for a seat that has not spoken: estimates 3, none, none
        // and 5 give "3XX5".
        text += a >= 0 && a <= 9 ? static_cast<char>('0' + a) : 'X';
        if (a >= 0) ++angesagt;
    }
    if (text == LetzteAnsagenAnzeige) return;
    LetzteAnsagenAnzeige = text;
    // With the first estimate a new round of them begins, so the fields of the last one are
    // cleared first.
    if (angesagt == 1) BietbildZeichnen(0, 0, "", p);
    for (int i = 1; i <= 4; ++i) {
        const int a = Tisch.Sticheln().SticheAnsagen[i];
        if (a >= 0)
            BietbildZeichnen(i, 2, std::to_string(a), p);
        else
            BietbildZeichnen(i, 3, "", p);
    }
}

void TTischMaler::GebotZeichnen(int code, int sitz) {
    if (!IstSitz(sitz)) return;
    const std::string t = code == 99 ? "X" : std::to_string(code);
    // The sign is remembered before the drawing, because BietbildZeichnen reads it for the highest
    // bidder, also in later calls for other seats.
    GebotsZeichen[sitz] = t.substr(0, 1);
    BietbildZeichnen(sitz, 1, t);
}

void TTischMaler::BietbildBereichLoeschen() {
    const bool bietenLaeuft = Tisch.TischStatus == Es_wird_geboten;
    for (int i = 1; i <= 4; ++i) {
        // While the bidding runs, the seat whose turn it is keeps its sign and its estimate.
        if (bietenLaeuft && i == Tisch.Sticheln().Bieter) continue;
        GebotsZeichen[i] = " ";
        Tisch.Sticheln().SticheAnsagen[i] = -1;
    }
    for (int i = 1; i <= 4; ++i) FensterKopieren(TischBild, G.BietBereich(i));
}

void TTischMaler::BietbilderNeuZeichnen() {
    for (int i = 1; i <= 4; ++i) Tisch.Sticheln().SticheAnsagen[i] = -1;
    Flags.AnsagenSichtbar = false;
    // Makes the next call of AnsagenZeichnen draw, even if the estimates are the same as those
    // shown last.
    LetzteAnsagenAnzeige = "AAAA";
    BietbildZeichnen(0, 0, "");
}

// Draws the row of numbers from which a bid or an estimate is chosen. It is composed on a copy of
// the table and goes to the window alone, so zeigen = false removes it by laying the table over
// it. Numbers below the minimum and the forbidden one are written darker.
void TTischMaler::StichAnsageWahlZeichnen(int minimum, int verboten, QPainter* p, bool zeigen) {
    const TRechteck r = WahlBereich;
    if (!zeigen) {
        if (p)
            p->drawImage(r.left, r.top, TischBild, r.left, r.top, r.Breite(), r.Hoehe());
        else
            FensterKopieren(TischBild, r);
        return;
    }
    QImage bild = TischBild.copy(Q(r));
    {
        QPainter b(&bild);
        b.setRenderHint(QPainter::Antialiasing);
        b.setRenderHint(QPainter::TextAntialiasing);
        // Each number stands in the middle of the cell a click finds it in: the font is made
        // small enough that no number reaches into its neighbour's cell.
        QFont f = TischSchrift(60);
        // Measures the widest character by its ink. The size then goes down from 60 in steps of 2
        // until that character fits into a cell or 20 is reached.
        const auto breiteste = [](const QFont& schrift) {
            const QFontMetrics fm(schrift);
            int w = 0;
            for (const QChar c : QString("X0123456789")) w = std::max(w, fm.tightBoundingRect(c).width());
            return w;
        };
        while (f.pixelSize() > 20 && breiteste(f) > WahlZelle(0).Breite()) f.setPixelSize(f.pixelSize() - 2);
        b.setFont(f);
        const QFontMetrics m(f);
        const bool sage = Tisch.TischStatus == sage_1;
        const QColor grund = Tisch.Sticheln().Bieter == 1 ? QColor(20, 40, 20) : QColor(40, 20, 20);
        auto schreiben = [&](int n, const QString& t, const QColor& farbe) {
            const TRechteck c = WahlZelle(n);
            const int links = c.left - r.left - 2;
            b.fillRect(QRect(links, 0, c.Breite() + 4, c.Hoehe()), grund);
            b.setPen(farbe);
            // The ink, not the advance, centred in the cell.
            const QRect tinte = m.tightBoundingRect(t);
            const int mitte = c.left - r.left + c.Breite() / 2;
            // Ink and cell are centred on each other: a cell that is 30 wide and starts at 60 has
            // its middle at 75. With ink 20 wide beginning 2 right of the pen, the pen goes to 75
            // - 2 - 10 = 63, and the ink covers 65 to 85. The height works alike; top() is
            // negative because the ink lies above the baseline.
            b.drawText(QPoint(mitte - tinte.left() - tinte.width() / 2,
                              c.Hoehe() / 2 - tinte.top() - tinte.height() / 2),
                       t);
        };
        // The first cell holds X during bidding. In the state sage_1 it holds 0, unless 0 is the
        // forbidden number, and then the cell stays as the table shows it.
        if (!sage)
            schreiben(0, "X", Qt::yellow);
        else if (verboten != 0)
            schreiben(0, "0", Qt::yellow);
        for (int n = 1; n <= 9; ++n) {
            QColor farbe = (n < minimum || n == verboten) ? QColor(20, 70, 20) : QColor(Qt::yellow);
            // The highest bid so far takes its own colour instead of the one chosen above: white
            // if seat 1 made it, a lighter green for another seat.
            if (!sage && n == Tisch.Sticheln().Hoechstgebot)
                farbe = Tisch.Sticheln().Hoechstbietender == 1 ? QColor(Qt::white) : QColor(20, 110, 20);
            schreiben(n, QString::number(n), farbe);
            // Two red triangles point at the highest bid from above and below while an input is
            // awaited.
            if (n == Tisch.Sticheln().Hoechstgebot && Tisch.TischStatus == Warte_auf_Eingabe) {
                b.setPen(Qt::NoPen);
                b.setBrush(Qt::red);
                const int x = WahlZelle(n).left - r.left - 1;
                b.drawPolygon(QPolygon({QPoint(x, 0), QPoint(x + 26, 0), QPoint(x + 13, 5)}));
                b.drawPolygon(QPolygon({QPoint(x, 58), QPoint(x + 26, 58), QPoint(x + 13, 53)}));
            }
        }
    }
    if (p) {
        p->drawImage(r.left, r.top, bild);
    } else {
        QPainter w(&Fenster);
        w.drawImage(r.left, r.top, bild);
        w.end();
        Umg.FensterAktualisieren(r);
    }
}

// ---------------------------------------------------------------------------- trick animation

void TTischMaler::StichEinsammelnAnimation(const TSpielSituation& s) {
    // Gathers a finished trick: the cards slide together on the winner's place, then his card
    // flies to his side. The method returns after the movement, with the table cards marked as
    // gone. With fewer than four cards played there is no trick to gather.
    if (s.KartenGespielt < 4) return;
    const int nr = std::clamp(s.StichNr, 1, 9);
    const TStich& stich = s.Stiche[nr];
    const int w = IstSitz(stich.Gewinner) ? stich.Gewinner : 1;
    // The raised priority keeps the movement smooth; it goes back to normal at the end.
    Umg.ProzessPrioritaetSetzen(
        std::atoi(Umg.EinstellungLesen("Grafik-Priority", "PrioNum").value_or("32").c_str()));
    const TRechteck block = G.StichBlock();
    QImage bild = TischBild.copy(Q(block));
    // A setting of 0 is replaced by 100 ms, since the elapsed time is divided by it.
    const double dauer = AnimationsDauer == 0 ? 100 : AnimationsDauer;
    const TPunkt ziel = G.Platz(w);
    std::array<TPunkt, 5> letzte{};
    bool erstes = true;
    const std::uint32_t t0 = Umg.TickZahl();
    for (;;) {
        double anteil = (static_cast<double>(Umg.TickZahl() - t0)) / dauer;
        // The test is written with a negation so that a share that is not a number fails it too.
        // The value 2 lies beyond the end, which draws the final position and leaves the loop.
        if (!(anteil >= 0) || !std::isfinite(anteil)) anteil = 2;
        std::array<TPunkt, 5> pos{};
        bool bewegt = erstes;
        for (int i = 1; i <= 4; ++i) {
            const TPunkt start = G.Platz(i);
            pos[i] = anteil >= 1
                         ? ziel
                         : TPunkt{start.x + static_cast<int>(std::lround(anteil * (ziel.x - start.x))),
                                  start.y + static_cast<int>(std::lround(anteil * (ziel.y - start.y)))};
            if (!(pos[i] == letzte[i])) bewegt = true;
        }
        if (bewegt) {
            QPainter p(&bild);
            p.drawImage(0, 0, TischBild, block.left, block.top, block.Breite(), block.Hoehe());
            // The winner's card lies on top: start with the seat after the winner.
            for (int k = 1; k <= 4; ++k) {
                // With winner 2 the seats come as 3, 4, 1, 2, so his card is drawn last. The
                // remainder keeps the number within 1 to 4.
                const int i = (w + k - 1) % 4 + 1;
                // A seat that does not take part has laid no card in this trick.
                if (!Tisch.SpieltMit[i]) continue;
                const TKarte& karte = stich.Karten[i];
                KarteZeichnen(p, karte.Farbe, karte.Wert, pos[i].x - block.left, pos[i].y - block.top);
            }
            p.end();
            QPainter f(&Fenster);
            f.drawImage(block.left, block.top, bild);
            f.end();
            Umg.FensterSofortZeigen(block);
            // The positions start at 0, which no card needs to have, so the first frame is drawn
            // through erstes and later ones when a card has moved by at least a pixel.
            letzte = pos;
            erstes = false;
        }
        if (anteil >= 1) break;
    }
    // The gathered trick goes to the winner's side and is gone.
    FensterKopieren(TischBild, block);
    const TKarte& oben = stich.Karten[w];
    // The block was cleared just before, so the single card that flies off starts from an empty
    // table. For winner 1 this call also draws his hand again.
    KarteVomTischNehmen(w, oben.Farbe, oben.Wert);
    Tisch.Timer1.Interval = 600;
    Umg.ProzessPrioritaetSetzen(32);
    // Without this the next FormPaint would take the gathered cards for cards still lying there.
    for (int i = 1; i <= 4; ++i) Tisch.TischKarten[i].Gespielt = 0;
}

// Shows a red panel with a text at a seat. An earlier panel is taken away first, as there is one
// place to remember it. The panel lies on the window alone; WeisPanelUeberdecken puts it back
// after the table has been laid over it.
void TTischMaler::WeisPanelTextZeigen(int sitz, const std::string& text) {
    if (!IstSitz(sitz)) return;
    try {
        Umg.PanelWarten();
        WeisPanelVerbergen();
        const TRechteck r = G.WeisPanel(sitz);
        QImage bild(r.Breite(), r.Hoehe(), QImage::Format_RGB32);
        bild.fill(QColor(200, 20, 20));
        QPainter p(&bild);
        p.setRenderHint(QPainter::TextAntialiasing);
        const QString t = Text(text);
        // WeisTextLage chooses size and position by measuring the text through the function passed
        // in, so it needs no knowledge of fonts.
        const TWeisTextLage lage =
            WeisTextLage([&](int hoehe) { return QFontMetrics(TischSchrift(hoehe)).horizontalAdvance(t); });
        p.setFont(TischSchrift(lage.Hoehe));
        p.setPen(Qt::yellow);
        TextOben(p, lage.x, (r.Hoehe() - lage.Hoehe) / 2, t);
        p.end();
        // Picture and rectangle are set before the covering, which draws from both.
        WeisBild = bild;
        WeisPanelText = text;
        WeisPanelRechteck = r;
        WeisPanelUeberdecken(r);
        Umg.FensterSofortZeigen(r);
    } catch (const std::exception&) {
        Umg.FehlerLoggen("zeigetext w=" + std::to_string(sitz) + " s=" + text);
    }
}

void TTischMaler::WeisPanelVerbergen() {
    if (!WeisPanelRechteck) return;
    const TRechteck alt = *WeisPanelRechteck;
    // The rectangle has to be forgotten before the table is copied: FensterKopieren ends by
    // putting the panel back, and with the rectangle still set it would show again.
    WeisPanelRechteck.reset();
    WeisPanelText.clear();
    // What lies under the square: the table picture.
    FensterKopieren(TischBild, alt);
}

void TTischMaler::WeisPanelUeberdecken(const TRechteck& r) {
    if (!WeisPanelRechteck) return;
    const TRechteck& w = *WeisPanelRechteck;
    // The right and bottom edges do not belong to a rectangle, so two that merely touch do not
    // overlap: a panel ending at 100 is left alone by a part starting at 100. On an overlap the
    // whole panel is drawn, which does not change the part still standing.
    if (w.right <= r.left || r.right <= w.left || w.bottom <= r.top || r.bottom <= w.top) return;
    QPainter f(&Fenster);
    f.drawImage(w.left, w.top, WeisBild);
}

}  // namespace duzo::table
