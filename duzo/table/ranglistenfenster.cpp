/*
 * Shows ranking lists read from result files in a dialog with a self-drawn menu on the left and
 * the rows on the right. Mouse events on the menu reach the form through eventFilter, are turned
 * into an entry number 1 to 12 by RanglistenMenuTreffer and end in MenuZeichnen, which loads a
 * list if it changed and repaints the menu image. The loaded records in FSaetze are shared with
 * the row delegate, which finds its record by the index stored in each item. A separate function
 * writes the Schieber ranking texts and opens them.
 */
#include "duzo/table/ranglistenfenster.h"

#include <QEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>

#include <filesystem>

#include "duzo/engine/schieberresultate.h"
#include "duzo/engine/spielsituation.h"
#include "platform/process.h"

namespace duzo::table {

namespace {

// Upper and lower y of the twelve menu entries, used both for drawing and for finding the entry
// under the mouse, so the two stay in step. Neighbours share their border, while gaps remain
// before the last two entries (187 to 204 and 243 to 258).
constexpr int kOben[12] = {5, 23, 41, 59, 77, 95, 114, 132, 150, 168, 204, 258};
constexpr int kUnten[12] = {23, 41, 59, 77, 95, 114, 132, 150, 168, 187, 243, 297};

const char* const kListenNamen[12] = {"Differenzler",     "Sticheln",     "Plusminus",    "Guggitaler",
                                      "Total Guggitaler", "Schiltenober", "Schaufeldame", "Molotow",
                                      "Schellenjass",     "Handjass",     "Gesamt",       "Medaillen"};

QFont ZeilenSchrift() {
    QFont f("Arial");
    f.setPixelSize(25);
    f.setBold(true);
    return f;
}

// The rows drawn from their records (the item's index into the window's records; none: empty).
class TZeilenMaler : public QStyledItemDelegate {
  public:
    TZeilenMaler(const std::vector<TRanglistenSatz>& saetze, QObject* eltern)
        : QStyledItemDelegate(eltern), FSaetze(saetze) {}
    // An index outside the records, such as the -1 of the placeholder item, gives a null record,
    // and the row then shows the message for an empty list.
    void paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) const override {
        const int nr = i.data(Qt::UserRole).toInt();
        const TRanglistenSatz* satz = nr >= 0 && nr < static_cast<int>(FSaetze.size())
                                          ? &FSaetze[static_cast<std::size_t>(nr)]
                                          : nullptr;
        RanglistenZeileZeichnen(*p, o.rect, satz);
    }
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return {361, 39}; }

  private:
    // A reference to the window's vector, not a copy: a newly loaded list is seen without telling
    // the delegate, but the vector must exist as long as rows are painted.
    const std::vector<TRanglistenSatz>& FSaetze;
};

}  // namespace

// Measures again after each character removed, until the text fits or is empty. In "Zoé" the last
// character has two bytes; stepping back over the continuation byte removes both and leaves "Zo".
std::string RanglistenNameKuerzen(std::string name, int hoechstens,
                                  const std::function<int(const std::string&)>& breite) {
    while (!name.empty() && breite(name) > hoechstens) {
        // One character off the end, a UTF-8 sequence as a whole.
        std::size_t n = name.size() - 1;
        while (n > 0 && (static_cast<unsigned char>(name[n]) & 0xC0) == 0x80) --n;
        name.erase(n);
    }
    return name;
}

// Coordinates are relative to the row after the translation; save and restore keep this from
// affecting the next row, so the early return needs its own restore.
void RanglistenZeileZeichnen(QPainter& p, const QRect& zeile, const TRanglistenSatz* satz) {
    p.save();
    p.translate(zeile.topLeft());
    const int b = zeile.width(), h = zeile.height();
    const QColor gelb(255, 220, 0);
    p.setFont(ZeilenSchrift());
    p.setPen(Qt::black);
    const QFontMetrics m(p.font());
    const int zeilenY = 8, hoehe = m.height();
    if (!satz) {
        p.fillRect(0, 0, b, h, gelb);
        p.drawText(QRect(0, zeilenY, b, hoehe), Qt::AlignHCenter | Qt::AlignTop, "Noch keine Matchspiele");
        p.restore();
        return;
    }
    if (satz->Echt) {
        // The local player's row: an orange band.
        QLinearGradient band(0, 0, 0, h);
        band.setColorAt(0, QColor(255, 190, 60));
        band.setColorAt(1, QColor(240, 120, 0));
        p.fillRect(0, 0, b, h, band);
    } else {
        p.fillRect(0, 0, b, h, gelb);
    }
    p.drawText(QRect(0, zeilenY, 45, hoehe), Qt::AlignRight | Qt::AlignTop,
               QString::number(satz->Rang) + ".");
    // Keeps the name clear of the first count. In a row 361 wide the name starts at 52 and may
    // reach 241 less the width of "99"; a two-digit count ending at 246 starts 5 pixels further
    // right.
    const int platz = b - m.horizontalAdvance("99") - 172;
    const std::string name = RanglistenNameKuerzen(satz->Name, platz, [&](const std::string& t) {
        return m.horizontalAdvance(QString::fromUtf8(t.c_str()));
    });
    p.drawText(QPoint(52, zeilenY + m.ascent()), QString::fromUtf8(name.c_str()));
    for (int i = 1; i <= 4; ++i) {
        // Right edges of the four count columns, 35 apart: 246, 281, 316 and 351 in a row 361
        // wide.
        const int rechts = b - 150 + 35 * i;
        p.drawText(QRect(rechts - 40, zeilenY, 40, hoehe), Qt::AlignRight | Qt::AlignTop,
                   QString::number(satz->Anzahl[static_cast<std::size_t>(i - 1)]));
    }
    p.restore();
}

// Returns 1 to 12, or 0 in a gap or outside. On a shared border the later entry wins because the
// loop runs on: y = 23 fits entries 1 and 2 and gives 2.
int RanglistenMenuTreffer(int y) {
    int treffer = 0;
    for (int i = 0; i < 12; ++i)
        if (y >= kOben[i] && y <= kUnten[i]) treffer = i + 1;
    return treffer;
}

// Modes count from 0 and lists from 1, so mode 3 opens list 4; any other mode, negative ones
// included, opens the overall list 11.
int RanglistenStartListe(int modus) {
    return modus >= 0 && modus <= 9 ? modus + 1 : 11;
}

std::string RanglistenTitel(int liste) {
    if (liste >= 1 && liste <= 10) return std::string("Rangliste ") + SpielName[liste - 1];
    return liste == 12 ? "Medaillenspiegel" : "Gesamtrangliste";
}

// Lists 1 to 10 share one file and are told apart by the discipline, which counts from 0.
// Filtering comes before the row limit, so records of other disciplines do not use up places. The
// order of the file is kept.
std::vector<TRanglistenSatz> RanglisteLaden(const std::string& ordner, int liste) {
    const std::filesystem::path o(ordner);
    const std::filesystem::path datei = o / (liste <= 10   ? "einzel.res"
                                             : liste == 11 ? "gesamt.res"
                                                           : "medaill.res");
    std::vector<TRanglistenSatz> saetze;
    for (const TRanglistenSatz& s : RanglistenSaetzeLesen(datei)) {
        if (liste <= 10 && s.Disziplin + 1 != liste) continue;
        if (static_cast<int>(saetze.size()) >= RanglistenHoechstZeilen) break;
        saetze.push_back(s);
    }
    return saetze;
}

// The menu is a plain widget whose painting and mouse handling are done by this form's event
// filter. FGewaehlt must be set before the closing MenuZeichnen, which takes selection and title
// from it and loads the first list.
TRanglistenForm::TRanglistenForm(std::string ordner, int modus, QWidget* eltern)
    : QDialog(eltern), FOrdner(std::move(ordner)), FMenuBild(120, 300, QImage::Format_RGB32) {
    setObjectName("rangliste_form");
    setFixedSize(508, 493);
    Oeffnen = [](const std::string& pfad) { return platform::openDocument(pfad); };
    FMenu = new QWidget(this);
    FMenu->setObjectName("blank");
    FMenu->setGeometry(9, 58, 120, 300);
    FMenu->setMouseTracking(true);
    FMenu->installEventFilter(this);
    FListe = new QListWidget(this);
    FListe->setGeometry(136, 48, 361, 390);
    FListe->setMouseTracking(true);
    FListe->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FListe->installEventFilter(this);
    // Mouse events of a list widget arrive at its viewport, so that needs the filter too; without
    // tracking, moves would be reported only while a button is held.
    FListe->viewport()->setMouseTracking(true);
    FListe->viewport()->installEventFilter(this);
    // setItemDelegate does not take ownership, so the list is passed as parent to delete the
    // delegate.
    FListe->setItemDelegate(new TZeilenMaler(FSaetze, FListe));
    FListe->setFont(ZeilenSchrift());
    FSchliessen = new QPushButton("Schliessen", this);
    FSchliessen->setGeometry(400, 455, 95, 28);
    FSchliessen->setDefault(true);
    FText = new QPushButton(".TXT-Ranglisten ", this);
    FText->setGeometry(136, 455, 140, 28);
    connect(FSchliessen, &QPushButton::clicked, this, &QDialog::accept);
    connect(FText, &QPushButton::clicked, this, &TRanglistenForm::TextRanglistenOeffnen);
    setMouseTracking(true);
    FGewaehlt = RanglistenStartListe(modus);
    MenuZeichnen(FGewaehlt, FGewaehlt);
}

// liste says which records to show, hover which entry to highlight (0 for none); the selected
// entry is taken from FGewaehlt, and its colour takes precedence over the highlight.
void TRanglistenForm::MenuZeichnen(int liste, int hover) {
    FHover = hover;
    // Mouse moves come through here as well, so the file is read only when the list really
    // changes.
    if (liste != FGeladen) {
        FSaetze = RanglisteLaden(FOrdner, liste);
        FGeladen = liste;
        ZeilenAnlegen();
    }
    FMenuBild.fill(QColor(255, 220, 0));
    QPainter p(&FMenuBild);
    QFont f("Arial");
    f.setPixelSize(12);
    f.setBold(true);
    p.setFont(f);
    for (int i = 0; i < 12; ++i) {
        const QRect band(0, kOben[i], 120, kUnten[i] - kOben[i]);
        const bool gewaehlt = i + 1 == FGewaehlt, hell = i + 1 == hover;
        p.fillRect(band, gewaehlt ? QColor(0, 0, 90) : hell ? QColor(255, 160, 0) : QColor(255, 220, 0));
        p.setPen(gewaehlt ? Qt::white : Qt::black);
        p.drawText(band.adjusted(4, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, kListenNamen[i]);
    }
    setWindowTitle(QString::fromUtf8(RanglistenTitel(FGewaehlt).c_str()));
    // The image is only prepared here; the update leads to a paint event, in which eventFilter
    // copies it to the widget.
    FMenu->update();
}

void TRanglistenForm::ZeilenAnlegen() {
    FListe->clear();
    if (FSaetze.empty()) {
        auto* item = new QListWidgetItem("Noch keine Matchspiele", FListe);
        item->setData(Qt::UserRole, -1);
        item->setSizeHint({361, 39});
        return;
    }
    // The stored index ties the item to its record, so the items must be rebuilt whenever FSaetze
    // is replaced.
    for (std::size_t i = 0; i < FSaetze.size(); ++i) {
        const TRanglistenSatz& s = FSaetze[i];
        // The text stays for readers of the list; the row is drawn from its record.
        QString text = QString("%1. ").arg(s.Rang) + QString::fromUtf8(s.Name.c_str());
        for (std::uint8_t n : s.Anzahl) text += QString("  %1").arg(n);
        auto* item = new QListWidgetItem(text, FListe);
        item->setData(Qt::UserRole, static_cast<int>(i));
        item->setSizeHint({361, 39});
    }
}

void TRanglistenForm::MenuBewegung(int y) {
    MenuZeichnen(FGewaehlt, RanglistenMenuTreffer(y));
}

// A click in a gap changes nothing. FGewaehlt is set before drawing because MenuZeichnen reads the
// selection from it.
void TRanglistenForm::MenuKlick(int y) {
    const int eintrag = RanglistenMenuTreffer(y);
    if (eintrag == 0) return;
    FGewaehlt = eintrag;
    MenuZeichnen(eintrag, eintrag);
}

// Called for each mouse move outside the menu, so it redraws only if a highlight is still there.
void TRanglistenForm::MenuVerlassen() {
    if (FHover != 0) MenuZeichnen(FGewaehlt, 0);
}

void TRanglistenForm::TextRanglistenOeffnen() {
    for (const char* datei : {"Einzelwertung.txt", "Gesamtwertung.txt"}) {
        const std::string pfad = (std::filesystem::path(FOrdner) / datei).string();
        // With an error code, is_regular_file reports a missing or unreadable path as false
        // instead of throwing, and that file is skipped.
        std::error_code ec;
        if (std::filesystem::is_regular_file(pfad, ec)) Oeffnen(pfad);
    }
}

// Only the paint event is consumed, since the image replaces the widget's own drawing; the other
// events are passed on after they have been used here.
bool TRanglistenForm::eventFilter(QObject* o, QEvent* e) {
    if (o == FMenu) {
        if (e->type() == QEvent::Paint) {
            QPainter p(FMenu);
            p.drawImage(0, 0, FMenuBild);
            return true;
        }
        if (e->type() == QEvent::MouseMove)
            MenuBewegung(static_cast<QMouseEvent*>(e)->position().toPoint().y());
        if (e->type() == QEvent::MouseButtonPress)
            MenuKlick(static_cast<QMouseEvent*>(e)->position().toPoint().y());
        // Leaving the menu clears its highlight.
        if (e->type() == QEvent::Leave) MenuVerlassen();
    } else if ((o == FListe || o == FListe->viewport()) && e->type() == QEvent::MouseMove) {
        MenuVerlassen();
    }
    return QDialog::eventFilter(o, e);
}

void TRanglistenForm::mouseMoveEvent(QMouseEvent* e) {
    MenuVerlassen();
    QDialog::mouseMoveEvent(e);
}

// Writes the ranking texts first so that the files opened are current. The returned paths are
// those that existed and were handed to oeffnen, whatever it returned. If just one of the two
// exists, it is opened without a message; melden is called only when both are missing.
std::vector<std::string> SchieberRanglistenZeigen(const std::string& ordner, const std::string& datum,
                                                  bool coiffeurZuletzt,
                                                  const std::function<bool(const std::string&)>& oeffnen,
                                                  const std::function<void(const std::string&)>& melden) {
    const std::filesystem::path o(ordner);
    SchieberRanglisteSchreiben(o, datum);
    std::vector<std::string> geoeffnet;
    const char* reihe[2] = {"R100_Schieber_C.txt", "R100_Schieber.txt"};
    // The C list normally comes first; swapping makes it the last one opened.
    if (coiffeurZuletzt) std::swap(reihe[0], reihe[1]);
    for (const char* datei : reihe) {
        const std::string pfad = (o / datei).string();
        std::error_code ec;
        if (!std::filesystem::is_regular_file(pfad, ec)) continue;
        oeffnen(pfad);
        geoeffnet.push_back(pfad);
    }
    if (geoeffnet.empty()) melden("Die Schieberranglisten sind noch leer.");
    return geoeffnet;
}

}  // namespace duzo::table
