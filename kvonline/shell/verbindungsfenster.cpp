/*
 * Two Qt windows list the players reached over peer connections, one with mean pings and one with
 * the own pings, and a small dialog shows the system version. Both windows turn the network slots
 * into text lines, fill a list widget with them and later read the player's name back out of a
 * line, so building and parsing must use the same order and width. They share one stored font, the
 * file drop on a line and the export to a text file. Timers and tick stamps decide when a list may
 * be rebuilt. Position and size are read in the constructor and written back in the destructor.
 */
#include "kvonline/shell/verbindungsfenster.h"

#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDropEvent>
#include <QFontDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QSysInfo>

#include <filesystem>
#include <fstream>

#include "common/ansitext.h"
#include "common/datumzeit.h"
#include "kvonline/shell/kvonlineform.h"
#include "platform/clock.h"
#include "platform/messagebox.h"

namespace kvonline::shell {

namespace {

// The strings hold UTF-8, which is what fromStdString decodes.
QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

// The result is stored in werte.txt and compared again in the constructor of TSurfSpeedForm, so
// both places must keep the same spelling. Anything other than the two named orders falls back to
// fastest first, there as here.
const char* SortierName(peer::TSurfSortierung s) {
    switch (s) {
        case peer::TSurfSortierung::LangsameZuerst:
            return "langsameZuerst";
        case peer::TSurfSortierung::NachName:
            return "NachName";
        default:
            return "schnelleZuerst";
    }
}

// clear() deletes the old items, so a QListWidgetItem pointer or a selection does not survive a
// refresh. This is why the windows put off rebuilding while the mouse is in use.
void ZeilenZeigen(QListWidget* liste, const std::vector<std::string>& zeilen) {
    liste->clear();
    for (const auto& z : zeilen) liste->addItem(Q(z));
}

// The name of a line goes to the player's information window, which belongs to the community
// (kvonline/community, ZeigeInfosVon).
void InfosZeigen(const std::string&) {}

}  // namespace

// Height 1 stands for "never chosen" and leaves the size and weight of the list's own font alone,
// while family and colour are set in either case. A stored height from 2 to 5 is raised to 6
// pixels so that the lines stay legible.
void VerbQualiSchriftLaden(TkvOnlineForm& form, QListWidget* liste) {
    auto& w = *form.Werte;
    QFont schrift = liste->font();
    const int hoehe = w.ReadInteger("VerbQualiBox", "ho", 1);
    if (hoehe != 1) {
        schrift.setPixelSize(std::max(hoehe, 6));
        // Bit 0 of "so" is bold and bit 1 italic, so 3 gives both. VerbQualiSchriftSpeichern packs
        // them the same way.
        schrift.setBold(w.ReadInteger("VerbQualiBox", "so", 0) & 1);
        schrift.setItalic(w.ReadInteger("VerbQualiBox", "so", 0) & 2);
    }
    // Never chosen: the online list's font with the stored name.
    schrift.setFamily(Q(w.ReadString("VerbQualiBox", "no", "Courier")));
    // If the stored family is not installed, the hint makes Qt look for a typewriter-like
    // substitute.
    schrift.setStyleHint(QFont::TypeWriter);
    liste->setFont(schrift);
    QPalette p = liste->palette();
    const int farbe = w.ReadInteger("VerbQualiBox", "co", 0);
    // The number carries red in its lowest byte, then green, then blue: 255 becomes (255, 0, 0),
    // and 16711680 becomes (0, 0, 255).
    p.setColor(QPalette::Text, QColor(farbe & 0xFF, (farbe >> 8) & 0xFF, (farbe >> 16) & 0xFF));
    liste->setPalette(p);
}

void VerbQualiSchriftSpeichern(TkvOnlineForm& form, const QFont& schrift) {
    auto& w = *form.Werte;
    // A font set in points reports pixelSize() as -1, so its size is converted at 96 dpi with
    // integer division: 10 points give 960 / 72 = 13 pixels. The loader expects pixels.
    const int hoehe = schrift.pixelSize() > 0 ? schrift.pixelSize() : schrift.pointSize() * 96 / 72;
    w.WriteInteger("VerbQualiBox", "ho", hoehe);
    w.WriteString("VerbQualiBox", "no", schrift.family().toStdString());
    w.WriteInteger("VerbQualiBox", "so", (schrift.bold() ? 1 : 0) | (schrift.italic() ? 2 : 0));
    w.UpdateFile();
}

// Called from the event filters of both windows for each event of the list's viewport. pingOrdnung
// and zahlBreite must describe how the lines now in the list were built, otherwise NameAusZeile
// looks for the name in the wrong place. A true result ends the event's handling, also when the
// drop was refused.
bool DateienAufZeile(TkvOnlineForm& form, QListWidget* liste, QEvent* e, bool pingOrdnung, int zahlBreite) {
    const auto typ = e->type();
    if (typ != QEvent::DragEnter && typ != QEvent::DragMove && typ != QEvent::Drop) return false;
    // The cast holds for all three types because Qt derives the drag enter and drag move events
    // from QDropEvent. The type check above must therefore stay in front of it.
    auto* d = static_cast<QDropEvent*>(e);
    std::vector<std::string> dateien;
    if (d->mimeData())
        for (const QUrl& u : d->mimeData()->urls())
            if (u.isLocalFile()) dateien.push_back(u.toLocalFile().toStdString());
    // The position is relative to the viewport, as itemAt expects. Below the last line there is no
    // item, the name stays empty and the drop is refused.
    std::string name;
    if (const QListWidgetItem* it = liste->itemAt(d->position().toPoint()))
        name = peer::NameAusZeile(it->text().toStdString(), pingOrdnung, zahlBreite);
    const auto& netz = *form.Netz;
    // The number is checked before it is used as an index, since without a valid own slot there is
    // no name to compare with.
    const bool ich = netz.EigeneNummerGueltig() &&
                     name == netz.Spielerinnen[static_cast<std::size_t>(netz.EigeneNummer)].Name;
    // Refused are drags without local files, drags outside a line, the player's own line and the
    // placeholder line of an empty list. The same test runs on every move, so the pointer shows
    // line by line whether a drop would be taken.
    if (dateien.empty() || name.empty() || ich || name == peer::kKeineVerbindungen) {
        d->ignore();
        return true;
    }
    d->acceptProposedAction();
    // Entering and moving only announce acceptance; files are handed on at the drop itself.
    if (typ != QEvent::Drop) return true;
    if (dateien.size() == 1)
        form.P2PSendeDateiFrageVormerken(false, name, dateien.front());
    else
        form.P2PSendeMehrereDateien(dateien, name);
    return true;
}

// Takes the lines as they stand in the list at this moment, including the placeholder when
// offline. The text is put together as UTF-8 and converted once at the end.
void ListeAlsTextdatei(TkvOnlineForm& form, QListWidget* liste, const std::string& kopf,
                       const std::string& datei) {
    const common::TDateTime jetzt = platform::localTime();
    std::string text = kopf + common::DatumText(jetzt) + ", " + common::ZeitText(jetzt) + "\r\n\r\n";
    for (int i = 0; i < liste->count(); ++i) text += liste->item(i)->text().toStdString() + "\r\n";
    const std::string pfad = form.DatenOrdner() + datei;
    {
        // Writing goes to a side file first, so a half-written text never stands under the final
        // name. Binary mode keeps the CR LF pairs as they are, and the inner block closes the
        // stream before the rename.
        std::ofstream aus(pfad + ".tmp", std::ios::binary | std::ios::trunc);
        aus << common::Utf8ZuAnsi(text);
    }
    std::error_code ec;
    std::filesystem::rename(pfad + ".tmp", pfad, ec);
    form.HOpenFile(pfad);
}

// ---------------------------------------------------------------- speed window

TSurfSpeedForm::TSurfSpeedForm(TkvOnlineForm& form) : QWidget(nullptr, Qt::Window), F(form) {
    setObjectName("surfspeedform");
    // Closing deletes the window, so it must be created with new, and pointers to it are dead
    // afterwards. The form behind F has to outlive it, because the destructor still writes through
    // F.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("PC Verbindungsgeschwindigkeiten"));
    FMenu = new QMenuBar(this);
    QMenu* sortieren = FMenu->addMenu(QStringLiteral("Sortieren"));
    auto* gruppe = new QActionGroup(this);
    // The order here fixes the indexes of FSortierung: 0 by name, 1 fastest first, 2 slowest
    // first. The selection of the ticked entry further down relies on it.
    const std::pair<const char*, peer::TSurfSortierung> punkte[] = {
        {"nach Namen", peer::TSurfSortierung::NachName},
        {"schnelle PCs zuerst", peer::TSurfSortierung::SchnelleZuerst},
        {"langsame PCs zuerst", peer::TSurfSortierung::LangsameZuerst}};
    int i = 0;
    for (const auto& [text, s] : punkte) {
        QAction* a = sortieren->addAction(QString::fromUtf8(text));
        a->setCheckable(true);
        // An action group is exclusive by default, so ticking one order clears the others without
        // further code.
        gruppe->addAction(a);
        connect(a, &QAction::triggered, this, [this, s = s] { Sortieren(s); });
        FSortierung[i++] = a;
    }
    sortieren->addSeparator();
    QAction* datei = sortieren->addAction(QStringLiteral("Anzeigen als Textdatei"));
    datei->setObjectName("AnzeigenalsTextdatei1");
    connect(datei, &QAction::triggered, this, [this] { AlsTextdatei(true); });
    QAction* info = FMenu->addAction(QStringLiteral("Info"));
    info->setObjectName("Info1");
    connect(info, &QAction::triggered, this,
            [this] { platform::messageBoxInformation(F.Edition.Produktname, F.MeldungsText(152)); });
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName("ListBox1");
    ListBox1->setAcceptDrops(true);
    // Drag events arrive at the viewport and not at the list widget itself, so the filter has to
    // sit there.
    ListBox1->viewport()->installEventFilter(this);
    ListBox1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ListBox1, &QListWidget::customContextMenuRequested, this, [this] {
        bool ok = false;
        const QFont schrift = QFontDialog::getFont(&ok, ListBox1->font(), this);
        if (ok) SchriftGewaehlt(schrift);
    });
    // The name is cut from the text of the line, with the flag and width that belong to the
    // current order. Lines sorted by name are laid out differently from those sorted by ping.
    connect(ListBox1, &QListWidget::itemClicked, this, [this](QListWidgetItem* it) {
        InfosZeigen(peer::NameAusZeile(it->text().toStdString(),
                                       Sortierung != peer::TSurfSortierung::NachName, SurfSpeedBreite));
    });
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] { AlsTextdatei(false); });
    Button1 = new QPushButton(QStringLiteral("Schliessen"), this);
    Button1->setObjectName("Button1");
    connect(Button1, &QPushButton::clicked, this, &QWidget::close);
    // The timer is only given its action here. ZeigeSurfSpeed starts it after the first successful
    // fill.
    Timer1.OnTimer = [this] { ZeigeSurfSpeed(false); };

    VerbQualiSchriftLaden(F, ListBox1);
    auto& w = *F.Werte;
    // Set 10 seconds back, beyond the 9 second limit of ZeigeSurfSpeed, so an unforced refresh
    // would also pass at once. Unsigned arithmetic keeps the difference at 10000 even shortly
    // after the system start.
    SurfSpeedZeit = platform::tickCount64() - 10000;
    setGeometry(w.ReadInteger("Form", "SurfLeft", 0), w.ReadInteger("Form", "SurfTop", 0),
                w.ReadInteger("Form", "SurfWidth", 372), w.ReadInteger("Form", "SurfHeight", 459));
    const std::string s = w.ReadString("SurfSpeed", "Sortieren", "");
    Sortierung = s == "langsameZuerst" ? peer::TSurfSortierung::LangsameZuerst
                 : s == "NachName"     ? peer::TSurfSortierung::NachName
                                       : peer::TSurfSortierung::SchnelleZuerst;
    // setChecked does not emit triggered, so this tick does not run Sortieren; the list is filled
    // once, by the call below. Sortierung must be set before that call because it decides how the
    // lines are built.
    FSortierung[Sortierung == peer::TSurfSortierung::NachName         ? 0
                : Sortierung == peer::TSurfSortierung::SchnelleZuerst ? 1
                                                                      : 2]
        ->setChecked(true);
    ZeigeSurfSpeed(true);
}

// An exception leaving a destructor would end the program, so a failed write of the settings is
// only logged. The sort order is stored together with the geometry.
TSurfSpeedForm::~TSurfSpeedForm() {
    try {
        auto& w = *F.Werte;
        w.WriteInteger("Form", "SurfLeft", x());
        w.WriteInteger("Form", "SurfTop", y());
        w.WriteInteger("Form", "SurfWidth", width());
        w.WriteInteger("Form", "SurfHeight", height());
        w.WriteString("SurfSpeed", "Sortieren", SortierName(Sortierung));
        w.UpdateFile();
    } catch (...) {
        F.ExceptionProtokollieren("surfspeed destroy");
    }
}

// The layout is computed by hand from the size hints. With a menu of 22, a button of 24 and a
// window height of 459, the list runs from 30 to 403 and the button from 423 to 447, half its
// height above the lower edge. The right edges of list and button coincide.
void TSurfSpeedForm::resizeEvent(QResizeEvent*) {
    const int oben = FMenu->sizeHint().height();
    FMenu->setGeometry(0, 0, width(), oben);
    const int knopf = Button1->sizeHint().height();
    ListBox1->setGeometry(8, oben + 8, width() - 16, height() - oben - 2 * knopf - 16);
    Button1->setGeometry(8 + ListBox1->width() - Button1->sizeHint().width(), height() - knopf * 3 / 2,
                         Button1->sizeHint().width(), knopf);
}

bool TSurfSpeedForm::eventFilter(QObject* o, QEvent* e) {
    if (o == ListBox1->viewport() &&
        DateienAufZeile(F, ListBox1, e, Sortierung != peer::TSurfSortierung::NachName, SurfSpeedBreite))
        return true;
    return QWidget::eventFilter(o, e);
}

// True while a mouse button is held over this window. Rebuilding the list then would remove the
// item under a click or a double click in progress.
bool TSurfSpeedForm::MausGedrueckt() const {
    return QApplication::mouseButtons() != Qt::NoButton && underMouse();
}

void TSurfSpeedForm::Sortieren(peer::TSurfSortierung s) {
    Sortierung = s;
    ZeigeSurfSpeed(true);
}

// The font is stored under the section both windows read, so the quality window picks it up the
// next time it is opened.
void TSurfSpeedForm::SchriftGewaehlt(const QFont& schrift) {
    ListBox1->setFont(schrift);
    VerbQualiSchriftSpeichern(F, schrift);
    ZeigeSurfSpeed(true);
}

// Both ways export the same lines; only the heading and the file name differ. The menu passes
// true, a double click on a line passes false.
void TSurfSpeedForm::AlsTextdatei(bool zeiten) {
    if (zeiten)
        ListeAlsTextdatei(F, ListBox1, "Verbindungszeiten der PCs ", "verb.txt");
    else
        ListeAlsTextdatei(F, ListBox1, "Verbindungsgeschwindigkeiten der PCs ", "vspeed.txt");
}

// Forcing skips the 9 second limit but not the check for a held mouse button, so even a forced
// call may leave the list unchanged. The timer interval of 10 seconds lies above the limit, which
// thus only holds back unforced calls that follow a refresh too closely.
void TSurfSpeedForm::ZeigeSurfSpeed(bool erzwingen) {
    try {
        const std::uint64_t jetzt = platform::tickCount64();
        if (!erzwingen && jetzt - SurfSpeedZeit <= 9000) return;
        if (MausGedrueckt()) return;
        std::vector<std::string> zeilen;
        if (F.ClientZustand() == TState::Offline) {
            zeilen = {peer::kKeineVerbindungen};
        } else {
            const auto& netz = *F.Netz;
            std::vector<peer::TSurfEintrag> eintraege;
            for (int i = 0; i < peer::kSlots; ++i) {
                const auto& s = netz.Spielerinnen[static_cast<std::size_t>(i)];
                const bool eigene = i == netz.EigeneNummer;
                // The own slot is listed even without a name or a link; other slots need both.
                // Empty slots would otherwise appear as blank lines.
                if (eigene || (!s.Name.empty() && netz.SlotVerbunden(i)))
                    eintraege.push_back({s.Name, s.MittelPing, s.PingOffen, eigene});
            }
            zeilen = peer::SurfSpeedZeilen(eintraege, Sortierung, SurfSpeedBreite);
        }
        // With automatic sorting on, Qt would reorder the lines while they are added and undo the
        // order by ping from SurfSpeedZeilen. Only the order by name is sorted afterwards, by the
        // text of the whole line.
        ListBox1->setSortingEnabled(false);
        ZeilenZeigen(ListBox1, zeilen);
        if (Sortierung == peer::TSurfSortierung::NachName) ListBox1->sortItems();
        // The stamp is set only after a real fill. A call given up because of the mouse does not
        // count, and the next one may run immediately.
        SurfSpeedZeit = jetzt;
        if (!Timer1.Enabled()) Timer1.SetEnabled(true);
    } catch (...) {
        F.ExceptionProtokollieren(std::string("zeigesurfspeed m=") + (erzwingen ? "1" : "0"));
    }
}

// ---------------------------------------------------------------- quality window

TVerbindungsQ::TVerbindungsQ(TkvOnlineForm& form) : QWidget(nullptr, Qt::Window), F(form) {
    setObjectName("verbindungsq");
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Verbindungsqualität"));
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName("ListBox1");
    // Without tracking Qt reports mouse moves only while a button is held, and the event filter
    // would miss mere pointing.
    ListBox1->setMouseTracking(true);
    ListBox1->setAcceptDrops(true);
    ListBox1->viewport()->installEventFilter(this);
    ListBox1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ListBox1, &QListWidget::customContextMenuRequested, this, [this] {
        bool ok = false;
        const QFont schrift = QFontDialog::getFont(&ok, ListBox1->font(), this);
        if (ok) SchriftGewaehlt(schrift);
    });
    connect(ListBox1, &QListWidget::itemClicked, this,
            [](QListWidgetItem* it) { InfosZeigen(peer::NameAusZeile(it->text().toStdString(), false)); });
    connect(ListBox1, &QListWidget::itemDoubleClicked, this,
            [this] { ListeAlsTextdatei(F, ListBox1, "Pingzeiten ", "ping.txt"); });
    Button1 = new QPushButton(QStringLiteral("Schliessen"), this);
    Button1->setObjectName("Button1");
    connect(Button1, &QPushButton::clicked, this, &QWidget::close);
    Button2 = new QPushButton(QStringLiteral("Update"), this);
    Button2->setObjectName("Button2");
    connect(Button2, &QPushButton::clicked, this, [this] { UpdateClick(); });
    CheckBox1 = new QCheckBox(QStringLiteral("...immer anzeigen."), this);
    CheckBox1->setObjectName("CheckBox1");
    connect(CheckBox1, &QCheckBox::clicked, this, [this] { CheckBoxClick(); });
    anzeigetimer.OnTimer = [this] { AnzeigeTimerTimer(); };

    const std::uint64_t jetzt = platform::tickCount64();
    // Three stamps steer this window: QualiOffenTick for how long the check box stays, QualiZeit
    // for the last refresh or mouse move, QualiDatum for the last full list. The last two are set
    // back so that the first display is not held off, with 0 as the floor because the tick count
    // may still be small.
    QualiOffenTick = jetzt;
    QualiZeit = jetzt > 3000 ? jetzt - 3000 : 0;
    auto& w = *F.Werte;
    setGeometry(w.ReadInteger("Form", "VerbLeft", 0), w.ReadInteger("Form", "VerbTop", 0),
                w.ReadInteger("Form", "VerbWidth", 372), w.ReadInteger("Form", "VerbHeight", 459));
    VerbQualiSchriftLaden(F, ListBox1);
    QualiDatum = jetzt > 86400000 ? jetzt - 86400000 : 0;
    F.ProzedurPosten(7);
    // setChecked does not emit clicked, so loading the value neither writes it back nor shows the
    // message of CheckBoxClick.
    CheckBox1->setChecked(w.ReadBool("Einstellungen", "VerbindungQZeigen", false));
}

// As in the other window, errors are logged and kept inside the destructor. Font and check box are
// not written here; they are stored as soon as they change.
TVerbindungsQ::~TVerbindungsQ() {
    try {
        auto& w = *F.Werte;
        w.WriteInteger("Form", "VerbLeft", x());
        w.WriteInteger("Form", "VerbTop", y());
        w.WriteInteger("Form", "VerbWidth", width());
        w.WriteInteger("Form", "VerbHeight", height());
        w.UpdateFile();
    } catch (...) {
        F.ExceptionProtokollieren("verbindungsq destroy");
    }
}

// Fixed distances from the lower edge: at a height of 459 the list ends at 405, the check box
// starts there, and the buttons start at 425. Without the 70 pixels held back from the list, these
// rows would have no room.
void TVerbindungsQ::resizeEvent(QResizeEvent*) {
    ListBox1->setGeometry(8, 16, width() - 16, height() - 70);
    const int zeile = ListBox1->y() + ListBox1->height() + 20;
    const int knopf = Button1->sizeHint().height();
    Button2->setGeometry(10, zeile, Button2->sizeHint().width(), knopf);
    Button1->setGeometry(8 + ListBox1->width() - Button1->sizeHint().width(), zeile,
                         Button1->sizeHint().width(), knopf);
    CheckBox1->setGeometry(10, zeile - 20, CheckBox1->sizeHint().width(), CheckBox1->sizeHint().height());
}

bool TVerbindungsQ::eventFilter(QObject* o, QEvent* e) {
    // Pointing at the list holds the refreshes off.
    if (o == ListBox1->viewport() && e->type() == QEvent::MouseMove) QualiZeit = platform::tickCount64();
    // The lines of this list are parsed with false and 0 here and with false in the click handler.
    // A change to the layout in QualitaetZeilen has to be followed in both.
    if (o == ListBox1->viewport() && DateienAufZeile(F, ListBox1, e, false, 0)) return true;
    return QWidget::eventFilter(o, e);
}

// The button stays disabled until anzeigetimer fires, 11 seconds after it is started, so pings
// cannot be requested in quick succession.
void TVerbindungsQ::UpdateClick() {
    Button2->setEnabled(false);
    anzeigetimer.SetEnabled(true);
    F.Netz->Anpingen(false, true, "");
    F.ProzedurPosten(8);
}

void TVerbindungsQ::AnzeigeTimerTimer() {
    // Switching off first makes the timer fire once per start. UpdateClick and QualitaetAnzeigen
    // turn it on again when needed.
    anzeigetimer.SetEnabled(false);
    F.ProzedurPosten(7);
    Button2->setEnabled(true);
    const std::uint64_t jetzt = platform::tickCount64();
    // The check box disappears once more than 20 seconds have passed since opening or its last
    // click. It is tested only here: with ticks at 11 and 22 seconds after opening, it goes at the
    // second. The first comparison keeps the unsigned difference from wrapping.
    if (jetzt < QualiOffenTick || jetzt - QualiOffenTick > 20000) CheckBox1->hide();
}

// The choice is stored at once, whether ticked or not, and the 20 seconds before hiding start
// again. The message appears only on ticking.
void TVerbindungsQ::CheckBoxClick() {
    F.Werte->WriteBool("Einstellungen", "VerbindungQZeigen", CheckBox1->isChecked());
    F.Werte->UpdateFile();
    QualiOffenTick = platform::tickCount64();
    if (isVisible() && CheckBox1->isChecked())
        platform::messageBoxInformation(F.Edition.Produktname, F.MeldungsText(338));
}

void TVerbindungsQ::SchriftGewaehlt(const QFont& schrift) {
    ListBox1->setFont(schrift);
    VerbQualiSchriftSpeichern(F, schrift);
    QualitaetAnzeigen(true);
}

// Forcing skips the 10 second rule alone. The 500 ms pause, the keyboard focus in the list and a
// held mouse button also stop a forced call.
void TVerbindungsQ::QualitaetAnzeigen(bool erzwingen) {
    try {
        if (F.ClientZustand() == TState::Offline) {
            ZeilenZeigen(ListBox1, {peer::kKeineVerbindungen});
            return;
        }
        // In any state between offline and online the previous lines stay in place.
        if (F.ClientZustand() != TState::Online) return;
        const std::uint64_t jetzt = platform::tickCount64();
        // QualiZeit also moves with the pointer over the list, so each mouse move postpones the
        // next refresh by half a second.
        if (jetzt < QualiZeit || jetzt - QualiZeit < 500) return;
        if (ListBox1->hasFocus() || (QApplication::mouseButtons() != Qt::NoButton && underMouse())) return;
        const auto& netz = *F.Netz;
        // In the first 15 seconds after the login every call may rebuild the list. Later, a call
        // less than 10 seconds after the last list only starts the timer: with a list at 100000, a
        // call at 104000 is put off, and one at 111000 passes. The 11 second interval lies just
        // beyond this limit.
        if (!erzwingen && jetzt - netz.LoginTick > 15000 && jetzt - QualiDatum < 10000) {
            anzeigetimer.SetEnabled(true);
            return;
        }
        QualiDatum = jetzt;
        std::vector<peer::TQualiEintrag> verbunden;
        for (int i = 0; i < peer::kSlots; ++i) {
            const auto& s = netz.Spielerinnen[static_cast<std::size_t>(i)];
            if (netz.SlotVerbunden(i)) verbunden.push_back({s.Name, F.Netz->ZPing(i), s.PingOffen});
        }
        // The C-player table and the relay-server list are the routed mesh's (kvonline/peer, C players
        // and relay-server lists).
        ZeilenZeigen(ListBox1, peer::QualitaetZeilen(verbunden, {}, {}));
        QualiZeit = jetzt;
    } catch (...) {
        F.ExceptionProtokollieren("Qualitaetanzeigen");
    }
}

// ---------------------------------------------------------------- "Windows Einstellungen"

TWindowsEinst::TWindowsEinst(TkvOnlineForm& form)
    : QWidget(nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), F(form) {
    setObjectName("windowseinst");
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Windows Einstellungen"));
    setFixedSize(360, 170);
    Label1 = new QLabel(this);
    Label1->setObjectName("Label1");
    Label1->setGeometry(16, 12, 330, 18);
    Label2 = new QLabel(this);
    Label2->setObjectName("Label2");
    Label2->setGeometry(16, 34, 330, 18);
    auto* label3 = new QLabel(QStringLiteral("Maximale Anzahl möglicher Verbindungen:"), this);
    label3->setObjectName("Label3");
    label3->setGeometry(16, 70, 260, 18);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName("Edit1");
    Edit1->setMaxLength(3);
    Edit1->setGeometry(284, 68, 56, 22);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName("Button1");
    ok->setGeometry(16, 120, 100, 28);
    connect(ok, &QPushButton::clicked, this, [this] { OKClick(); });
    auto* abbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    abbrechen->setObjectName("Button2");
    abbrechen->setGeometry(128, 120, 100, 28);
    connect(abbrechen, &QPushButton::clicked, this, &QWidget::close);
    Button3 = new QPushButton(QStringLiteral("Alte Werte"), this);
    Button3->setObjectName("Button3");
    Button3->setGeometry(240, 120, 100, 28);

    // Linux is neither of the two Windows families: no system value, no socket library version.
    Label1->setText(QStringLiteral("Windows Version: ") + QSysInfo::kernelType() + " " +
                    QSysInfo::kernelVersion());
    Label2->setText(QStringLiteral("Socket Version : -"));
    Button3->setEnabled(false);
    // Centres the dialog on the primary screen. On a 1920 x 1080 screen the centres are (959, 539)
    // and (179, 84), so it moves to (780, 455).
    if (QScreen* s = QApplication::primaryScreen()) move(s->geometry().center() - rect().center());
}

// Answering no leaves the dialog open with its input. After yes the confirmation is shown first,
// and only then does the dialog close and delete itself.
void TWindowsEinst::OKClick() {
    if (!platform::messageBoxYesNo(F.Edition.Produktname, F.MeldungsText(90), false)) return;
    // A family without the setting counts as success and writes nothing.
    platform::messageBoxInformation(F.Edition.Produktname, F.MeldungsText(89));
    close();
}

}  // namespace kvonline::shell
