// The Czech help topics. Shortcuts of configurable commands are
// placeholders, so the help names the keys the user has set.
#include "ui/help/help_texts.h"

namespace brevino {

// Holds the Czech help as ready-made title and body pairs, which `help_topics` walks from first to
// last, so the order here is the order of the topics it returns. Adjacent literals join with
// nothing between them, so each piece carries its own trailing space or "\n". A brace pair is
// replaced only when it encloses nothing but a-z, 0-9 and underscores; the Lua list in the scripts
// topic starts with a quote and therefore stays as written. Keys spelled out, such as Ctrl+Home,
// stay fixed whatever the user sets. The array size is repeated in the header, and both must
// change with the number of topics.
const std::array<HelpText, 22> CZECH_HELP_TEXTS = {{
    {"Začínáme",
     "Brevino je editor notového zápisu ovládaný klávesnicí, určený nevidomým a slabozrakým "
     "hudebníkům. Každý příkaz má klávesu a každý výsledek se přečte odečítačem obrazovky a "
     "zobrazí v poli zpráv.\n"
     "\n"
     "Po spuštění není otevřena žádná partitura. Novou prázdnou partituru vytvoříte klávesou "
     "{new_blank}, partituru se sestavou nástrojů průvodcem klávesou {new_wizard}, uloženou "
     "partituru otevřete klávesou {open}.\n"
     "\n"
     "Zápis not:\n"
     "- Číslice {duration_1} až {duration_9} volí hodnotu noty: {duration_1} šedesátičtyřinová, "
     "{duration_4} osminová, {duration_5} čtvrťová, {duration_6} půlová, {duration_7} celá.\n"
     "- Písmena C D E F G A H vkládají noty v základní oktávě.\n"
     "- {rest} vloží pomlku, {dot} zapne nebo vypne tečku.\n"
     "- Se stisknutým levým Shiftem padne nota o oktávu níž, s pravým Shiftem o oktávu výš.\n"
     "- {octave_down} a {octave_up} posunou základní oktávu dolů a nahoru.\n"
     "- {chord_mode} zapne režim akordu: další tóny se přidávají k poslední notě.\n"
     "\n"
     "Chybu vrátíte klávesou {undo}, vrácené obnovíte klávesou {redo}."},
    {"Průvodce a šablony obsazení",
     "Průvodce novou partiturou ({new_wizard}) se ptá na název, podtitul a autora, potom na "
     "takt, předznamenání a tempo. Na stránce osnov vyberete šablonu obsazení, například "
     "klavír, smyčcový kvartet, pěvecký sbor nebo dechové kvinteto; šipkami procházíte šablony a "
     "odečítač přečte popis vybrané šablony.\n"
     "\n"
     "Seznam osnov a nástrojů můžete upravit: Přidat vloží osnovu, Upravit změní vybranou, "
     "Odebrat ji smaže. U každé osnovy nastavíte název, skupinu nástrojů, nástroj a zvuk, klíč, "
     "počet hlasů, znějící transpozici v půltónech, bicí osnovu a zobrazení osnovy."},
    {"Konzole a informační panel",
     "Konzole zobrazuje partituru jako text. Pohledy přepínají klávesy:\n"
     "- {focus_console}: notová konzole pro zápis a čtení not.\n"
     "- {braille_view}: přepis do notového Braillova písma aktuální osnovy. Noty v něm lze psát "
     "šestibodově klávesami S D F J K L (body 3 2 1 4 5 6) stisknutými současně.\n"
     "- {lilypond_view}: zdroj sazby pro LilyPond, který lze upravovat.\n"
     "- {print_view}: náhled tisku se stránkami vysázené partitury.\n"
     "- {toggle_panes}: přesun do informačního panelu se zprávami a zpět do konzole.\n"
     "\n"
     "V braillském pohledu dál fungují šipky, Home a End, výběr se Shiftem, {undo} a {redo}, "
     "přepínání pohledů a všechny příkazy nabídek."},
    {"Pohyb, objekty a označování",
     "Šipky {move_left} a {move_right} procházejí objekt po objektu: noty, pomlky, klíč, "
     "předznamenání, takt, taktové čáry a připojené objekty jako ligatury, legata, dynamiku a "
     "text písně. {voice_previous} a {voice_next} přepínají hlasy, {staff_previous} a "
     "{staff_next} osnovy.\n"
     "Home a End skočí na začátek a konec taktu, Ctrl+Home a Ctrl+End na začátek a konec "
     "partitury, Ctrl+Left a Ctrl+Right o takt zpět a vpřed. {go_to_measure} přejde na takt "
     "zadaného čísla (čísla taktů jako v hlášení, předtaktí je takt 1).\n"
     "\n"
     "Stojí-li kurzor na objektu na začátku taktu nebo na připojeném objektu, {delete_forward} "
     "jej smaže. Legato přes označené noty vložíte klávesou {insert_slur}.\n"
     "\n"
     "Označování:\n"
     "- Shift+Left a Shift+Right po objektech v aktuální osnově,\n"
     "- Ctrl+Shift+Left a Ctrl+Shift+Right po taktech v aktuální osnově,\n"
     "- Alt+Shift+Left a Alt+Shift+Right po objektech ve všech osnovách,\n"
     "- Ctrl+Alt+Shift+Left a Ctrl+Alt+Shift+Right po taktech ve všech osnovách.\n"
     "Celý hlas označí {select_voice}, celou osnovu {select_staff}, vše {select_all}."},
    {"Takty, transpozice, text písně a vlastnosti",
     "{insert_measure_before} vloží takt před aktuální, {insert_measure_after} za něj, "
     "{delete_measure} smaže aktuální takt ve všech osnovách.\n"
     "\n"
     "Označené noty transponujete klávesou {transpose_selection} o zadaný počet půltónů.\n"
     "\n"
     "Slabiku textu písně k notě pod kurzorem zapíšete klávesou {insert_lyrics}.\n"
     "\n"
     "Název, podtitul, autora a další údaje partitury změníte ve vlastnostech partitury "
     "({score_properties})."},
    {"Rytmus, přetékání a ligatury",
     "Noty a pomlky se vkládají vždy na místo kurzoru. Co se do taktu nevejde, přeteče do "
     "dalších taktů; nota, která přesáhne taktovou čáru, se rozdělí na dvě noty spojené "
     "ligaturou.\n"
     "\n"
     "Ligaturu k další notě přidáte nebo odeberete klávesou {insert_tie}.\n"
     "\n"
     "Režim přepisu (numerická 0 nebo Shift s klávesou 0) nahrazuje noty za kurzorem místo "
     "vkládání. Na české klávesnici se číslice v horní řadě píší se Shiftem; Brevino je čte "
     "stejně jako číslice. Klávesy + a − v horní řadě i na numerické klávesnici dávají křížek "
     "a béčko pro další notu."},
    {"Více oken a automatické zálohy",
     "Každá partitura má vlastní okno. Nová nebo otevřená partitura jde do prázdného okna, "
     "jinak do nového. Mezi okny přepínáte klávesami Ctrl+Tab a Ctrl+Shift+Tab nebo v nabídce "
     "Okno. Partituru zavřete klávesou {close}, program klávesou Alt+F4.\n"
     "\n"
     "Každou minutu se otevřená partitura zálohuje. Uložená partitura má zálohu vedle sebe "
     "(píseň.brv.json.bak vedle píseň.brv.json), ostatní partitury ve složce záloh:\n"
     "{backups_folder}"},
    {"Přehrávání, nástroje a zvuk",
     "{play_all} přehraje partituru od kurzoru, {play_staff} aktuální osnovu, {play_voice} "
     "aktuální hlas, {play_measure} aktuální takt a {play_arpeggio} akord pod kurzorem jako "
     "arpeggio. Escape přehrávání pozastaví; stejný příkaz je pak obnoví od místa přerušení, "
     "dvojí rychlé stisknutí začne znovu od kurzoru.\n"
     "\n"
     "Zadané a procházené noty mohou znít hned (nabídka Přehrávání). Zvuk dává SoundFont, "
     "který lze vybrat v nabídce Nastavení, FluidSynth. Tempo přehrávání změníte klávesou "
     "{playback_tempo}, "
     "metronom a předtaktí klávesou {metronome}.\n"
     "\n"
     "Soubor MIDI obsahuje všechny osnovy s jejich nástroji, hlasitostí a panorámou. Soubor "
     "MP3 se vytvoří vyrenderováním zvuku se stejným SoundFontem a metronomem."},
    {"Diagnostický režim",
     "Diagnostický režim se zapíná v nabídce Nastavení. Pak se každé oznámení a každá klávesa "
     "čtení, zápisu a mazání zapíše jako jeden řádek do diagnostického záznamu:\n"
     "{diagnostic_log}\n"
     "\n"
     "Řádek obsahuje čas, akci, výsledek, polohu kurzoru, takt s jeho objekty a kontrolu, že "
     "vyslovená poloha odpovídá kurzoru. Tento soubor pošlete, když se něco přečetlo špatně."},
    {"Posuvky, kontrola partitury a party",
     "Posuvky pro další notu: + a − na numerické klávesnici (dvakrát rychle dvojitá posuvka), "
     "* odrážka, nebo {accidental_sharp} křížek, {accidental_flat} béčko, {accidental_natural} "
     "odrážka, {accidental_double_sharp} dvojitý křížek, {accidental_double_flat} dvojité béčko.\n"
     "\n"
     "Kontrola partitury ({score_review}) najde neúplné a přeplněné takty, otevřené ligatury a "
     "legata, nedokončené tuplety, skoky bez značek a chybějící název. Z jejího seznamu skočíte "
     "na místo nálezu.\n"
     "\n"
     "Party po osnovách ({export_parts}, {export_staff_midi}, {export_staff_mp3}) se jmenují "
     "jako partitura s příponou -osnova1, -osnova2; party po hlasech ({export_voice_midi}, "
     "{export_voice_mp3}) s příponou -osnova1-hlas1."},
    {"Tuplety, předtaktí a transponující nástroje",
     "{tuplet_triplet} zahájí triolu 3:2, {tuplet_quintuplet} kvintolu 5:4, {tuplet_septuplet} "
     "septolu 7:4; {tuplet_off} zápis tupletu ukončí.\n"
     "\n"
     "Předtaktí nastavíte klávesou {pickup}: zadáte délku prvního taktu.\n"
     "\n"
     "Transpozici osnovy určíte v nastavení osnovy jako znějící transpozici v půltónech. "
     "{concert_pitch} přepíná mezi zápisem a znějící výškou (koncertní ladění)."},
    {"Bicí mapy a tabulatura",
     "Bicí osnova hraje místo tónů bicí nástroje. Bicí mapa přiřazuje zapsané výšce nástroj, "
     "jeden řádek na nástroj ve tvaru c4=36 (nota C4 hraje basový buben, číslo je zvuk "
     "General MIDI).\n"
     "\n"
     "V zobrazení osnovy ({staff_notation}) zvolíte standardní notový zápis, tabulaturu, nebo "
     "obojí. Pro tabulaturu zadáte ladění strun, od nejvyšší struny po nejnižší."},
    {"Propojené party a mixer",
     "Propojené party ({linked_parts}) určují, které osnovy patří do kterého partu; part se "
     "mění spolu s partiturou.\n"
     "\n"
     "Mixer ({mixer}) nastavuje každé osnově hlasitost, panorámu, ztlumení a sólo. Sólo "
     "ztlumí ostatní osnovy."},
    {"Volty, D.C., D.S., Coda a Fine",
     "Volty se zadávají takt po taktu klávesou {volta}: u každého taktu první volty zadáte 1, "
     "u taktů druhé volty 2. Zápis 1,2 znamená takt platný pro první i druhé opakování.\n"
     "\n"
     "Navigační značky a skoky ({navigation}): Segno, Coda, Fine, D.C., D.C. al Fine, "
     "D.C. al Coda, D.S., D.S. al Fine a D.S. al Coda. Přehrávání se jimi řídí: po D.C. hraje od "
     "začátku, po D.S. od značky Segno, u Fine skončí a u pokynu do cody skočí na Codu."},
    {"Koruna a další značky nad notou",
     "Korunu (fermatu) a další značky nad notou vložíte z nabídky Vložit, Speciální symboly: "
     "stojí-li na notě kurzor, položka značku přidá, podruhé ji odebere. Kurzor značky "
     "navštěvuje jako připojené objekty; {delete_forward} značku pod kurzorem smaže."},
    {"Melodické ozdoby",
     "Ozdoby vyberete z nabídky Vložit, Melodické ozdoby, nebo klávesou {insert_ornament} ze "
     "seznamu s popisem každé ozdoby: trylek, nátryl, mordent, obal, příraz a další.\n"
     "\n"
     "Při přehrávání ozdoby zní: trylek střídá notu s vyšší sousední, mordent a nátryl ji "
     "krátce ozdobí, obal ji obkrouží."},
    {"Soubory, tisk a export",
     "Otevřít lze vlastní soubory .brv.json, MusicXML (.musicxml, .xml, .mxl), braillské "
     "textové soubory a přes MuseScore také MIDI, MuseScore, Capella a Sibelius. Exportovat lze "
     "Braille (BRF a text braillského editoru), MusicXML, MIDI, MP3, HTML a zdroj LilyPond.\n"
     "\n"
     "Tisk ({print_score}) vysází partituru programem LilyPond do PDF a vedle něj zapíše soubor "
     "MIDI se stejným názvem. Party osnov vytisknete klávesou {print_parts}. Velikost papíru a "
     "další volby jsou v nabídce Nastavení, Tisková sazba.\n"
     "\n"
     "Systémový dialog tisku ukazuje místní stránku s náhledem, protože tiskne vysázené "
     "stránky z náhledu tisku ({print_view})."},
    {"Skripty – použití a příklady",
     "Uživatelské skripty automatizují opakovanou práci. Jsou to soubory Lua (*.lua) ve složce "
     "skriptů:\n"
     "{scripts_folder}\n"
     "\n"
     "{user_scripts} nabídne seznam skriptů, {repeat_script} spustí poslední skript znovu. "
     "První řádek -- Title: Název dává jméno v seznamu. Běžící skript zastaví Escape; když "
     "skript selže, partitura zůstane, jak byla.\n"
     "\n"
     "Příklady jsou ve složce assets/scripts programu: doplnění pomlk, stupnice, text písně ze "
     "souboru, výpis kontroly partitury. Krátký příklad:\n"
     "-- Title: Stupnice C dur\n"
     "editor:set_duration(5)\n"
     "for _, step in ipairs({\"c\", \"d\", \"e\", \"f\", \"g\", \"a\", \"h\"}) do\n"
     "  editor:insert_pitch(step, 0)\n"
     "end\n"
     "announce(\"Stupnice vložena.\")"},
    {"Skriptovací API 2.0",
     "Globální objekty skriptu:\n"
     "- editor: všechny operace editoru jako metody, například editor:insert_pitch(\"c\", 0), "
     "editor:insert_rest(), editor:move_right(), editor:undo(); stav přes editor:score(), "
     "editor:cursor(), editor:input(), editor:selection(). Indexy začínají nulou.\n"
     "- announcer: slovní popisy v jazyce rozhraní, například announcer:cursor_event(event) a "
     "announcer:context().\n"
     "- announce(text): zpráva, kterou okno přečte po doběhnutí skriptu.\n"
     "- brevino: version, api_version, language, review(), braille(), measure_order(), "
     "playback_events(), load(path) a save(path).\n"
     "\n"
     "Zlomky se zapisují jako text, například \"3/8\". Chyba editoru přijde jako chyba Lua se "
     "svým klíčem, například note_required."},
    {"Přehled hlavních zkratek",
     "{shortcut_list}\n"
     "\n"
     "Ostatní zkratky jsou uvedeny přímo v nabídkách u jednotlivých položek. Všechny "
     "nastavitelné zkratky změníte v nabídce Nastavení, Klávesové zkratky; nápověda pak uvádí "
     "nové klávesy."},
    {"Rozsah profesionálních funkcí",
     "Brevino zvládá více osnov a hlasů, tuplety, předtaktí, volty a navigační skoky, "
     "transponující nástroje a koncertní ladění, bicí osnovy a tabulaturu, propojené party a "
     "mixer, melodické ozdoby s přehráváním, kontrolu partitury, přepis do Braillova písma i "
     "braillský zápis, sazbu programem LilyPond, exporty do MusicXML, MIDI a MP3 a uživatelské "
     "skripty.\n"
     "\n"
     "Možná budoucí rozšíření: další druhy not a značek, více variant braillského přepisu a "
     "další formáty souborů."},
    {"Řešení potíží",
     "Není slyšet zvuk: zkontrolujte, že systém má zvukový výstup a že SoundFont zvolený v "
     "nabídce Nastavení, FluidSynth existuje. Načítání SoundFontu po otevření okna trvá několik "
     "sekund.\n"
     "\n"
     "Sazba selhala: přejděte klávesou {toggle_panes} do informačního panelu a přečtěte chybu "
     "programu LilyPond; zdroj sazby ukazuje {lilypond_view}.\n"
     "\n"
     "Skript se nenabízí: musí mít příponu .lua a ležet přímo ve složce skriptů:\n"
     "{scripts_folder}\n"
     "\n"
     "Zálohy neuložených partitur najdete ve složce:\n"
     "{backups_folder}"},
}};

}  // namespace brevino
