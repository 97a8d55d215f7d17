"""Every text the game shows, in all its languages: the source of TranslationConfig.json.

The game looks texts up by numeric string id (STRING_IDS maps an id to a category and a key of
CATEGORIES) and pack titles by pack identifier (the `packs` category, string id 100). Texts sit
on buttons, toasts and small speech bubbles, so they are short; they speak to the child where a
child reads them and to the grown-up where a grown-up decides (consent, permissions, ads).

Conventions the game relies on:
- toast.connection is shown with "?" appended, so it is a question without its final mark
  (French keeps the no-break space before the mark at its end);
- userConsent.zembrikurl is the address of the data-policy page, built from PRIVACY_URL;
- rating.yes also captions the OK button of the settings screen and of the muted-sound alert;
- settings.seconds follows a number and a blank, so it is an abbreviation where plurals vary;
- French puts a no-break space (U+00A0) before "?", "!" and ":" so the mark never wraps alone.

Sections: languages and settings; the string-id table; the categories; the pack titles.
"""

# --- Languages and settings ---

# The order matters: the game walks this list to match the device locale.
LOCALES = ("en", "ja", "es", "ko", "de", "ru", "zh_tw", "fr", "pt", "br",
           "ar", "it", "nl", "tr", "da", "cs", "zh_cn", "pl", "sv", "id")

# Pack titles also carry Norwegian; the game never selects it (it is no supported language).
EXTRA_PACK_LOCALES = ("no",)

# The studio's data-policy page (a build setting of our fictional studio); each language opens
# the page in its own language.
PRIVACY_URL = "https://example.org/privacy"


def T(**texts):
    """One text per language; keyword names are the language codes."""
    return texts


# --- The string-id table ---

STRING_IDS = {
    1: ("rating", "title"), 2: ("rating", "text"), 3: ("rating", "yes"), 4: ("rating", "no"),
    5: ("rating", "later"),
    23: ("toast", "back"), 24: ("toast", "config"), 25: ("toast", "home"),
    27: ("toast", "backportrait"), 28: ("toast", "savedToPhotos"), 29: ("toast", "connection"),
    30: ("gate", "title"), 31: ("alphabet", "characters"), 32: ("numbers", "characters"),
    40: ("promo", "moregames"), 41: ("promo", "advertisement"),
    50: ("userConsent", "header"), 51: ("userConsent", "body"), 52: ("userConsent", "agree"),
    53: ("userConsent", "learn"), 54: ("userConsent", "zembrikurl"),
    55: ("userConsent", "datapolicy"),
    70: ("settings", "configuration"), 71: ("settings", "music"), 72: ("settings", "sound"),
    73: ("settings", "hcmode"), 75: ("settings", "rate"), 76: ("settings", "disable_rewards"),
    77: ("settings", "flip_delay"), 78: ("settings", "manual"), 79: ("settings", "seconds"),
    80: ("errorMessage", "header"), 81: ("errorMessage", "body"), 82: ("errorMessage", "button"),
    90: ("dlc", "downloadFailed"), 91: ("dlc", "downloading"), 92: ("dlc", "morePuzzles"),
    93: ("dlc", "alertTitle"), 94: ("dlc", "alertText"), 98: ("dlc", "toastpleasewait"),
    100: ("packs",),
    110: ("permissions", "photoTitle"), 111: ("permissions", "photoBody"),
    120: ("toast", "disableRewards"),
    130: ("generalAlerts", "mutedHeader"), 131: ("generalAlerts", "mutedBody"),
}

# --- The categories ---

RATING = {
    "title": T(
        en="Do you like this game?", ja="このゲーム、気に入りましたか？", es="¿Te gusta este juego?",
        ko="이 게임이 마음에 드나요?", de="Gefällt dir dieses Spiel?", ru="Тебе нравится эта игра?",
        zh_tw="喜歡這個遊戲嗎？", fr="Tu aimes ce jeu\u00a0?", pt="Gostas deste jogo?",
        br="Você gosta deste jogo?", ar="هل تعجبك هذه اللعبة؟", it="Ti piace questo gioco?",
        nl="Vind je dit spel leuk?", tr="Bu oyunu sevdin mi?", da="Kan du lide dette spil?",
        cs="Líbí se ti tahle hra?", zh_cn="喜欢这个游戏吗？", pl="Podoba ci się ta gra?",
        sv="Gillar du det här spelet?", id="Kamu suka permainan ini?"),
    "text": T(
        en="Would you rate it for us? It helps us make more puzzles!",
        ja="評価してもらえますか？新しいパズルづくりのはげみになります！",
        es="¿Nos das una valoración? ¡Nos ayuda a crear más puzles!",
        ko="평가를 남겨 주실래요? 더 많은 퍼즐을 만드는 데 큰 힘이 돼요!",
        de="Magst du es bewerten? Das hilft uns, mehr Puzzles zu machen!",
        ru="Оценишь её? Это поможет нам сделать больше пазлов!",
        zh_tw="可以幫我們評分嗎？這能幫助我們做出更多拼圖！",
        fr="Tu veux bien le noter\u00a0? Ça nous aide à créer plus de puzzles\u00a0!",
        pt="Podes avaliá-lo? Ajuda-nos a criar mais puzzles!",
        br="Pode avaliar o jogo? Isso nos ajuda a criar mais quebra-cabeças!",
        ar="هل تقيّمها لنا؟ هذا يساعدنا على صنع المزيد من ألغاز الصور!",
        it="Ci lasci una valutazione? Ci aiuta a creare altri puzzle!",
        nl="Wil je het een beoordeling geven? Zo kunnen wij meer puzzels maken!",
        tr="Bize puan verir misin? Daha çok yapboz yapmamıza yardımcı olur!",
        da="Vil du give det en bedømmelse? Det hjælper os med at lave flere puslespil!",
        cs="Ohodnotíš ji? Pomůže nám to vytvořit další puzzle!",
        zh_cn="可以给我们评个分吗？这能帮助我们做出更多拼图！",
        pl="Ocenisz ją? To pomoże nam tworzyć więcej puzzli!",
        sv="Vill du betygsätta det? Det hjälper oss att göra fler pussel!",
        id="Maukah kamu memberi nilai? Ini membantu kami membuat lebih banyak puzzle!"),
    "yes": T(
        en="Yes", ja="はい", es="Sí", ko="네", de="Ja", ru="Да", zh_tw="好", fr="Oui", pt="Sim",
        br="Sim", ar="نعم", it="Sì", nl="Ja", tr="Evet", da="Ja", cs="Ano", zh_cn="好", pl="Tak",
        sv="Ja", id="Ya"),
    "no": T(
        en="No", ja="いいえ", es="No", ko="아니요", de="Nein", ru="Нет", zh_tw="不要", fr="Non",
        pt="Não", br="Não", ar="لا", it="No", nl="Nee", tr="Hayır", da="Nej", cs="Ne",
        zh_cn="不要", pl="Nie", sv="Nej", id="Tidak"),
    "later": T(
        en="Later", ja="あとで", es="Más tarde", ko="나중에", de="Später", ru="Позже",
        zh_tw="以後再說", fr="Plus tard", pt="Mais tarde", br="Mais tarde", ar="لاحقًا",
        it="Più tardi", nl="Later", tr="Sonra", da="Senere", cs="Později", zh_cn="以后再说",
        pl="Później", sv="Senare", id="Nanti"),
}

TOAST = {
    "back": T(
        en="Press back again to leave the game", ja="もう一度「戻る」を押すとゲームを終了します",
        es="Pulsa atrás otra vez para salir del juego", ko="뒤로 버튼을 한 번 더 누르면 게임이 끝나요",
        de="Drücke noch einmal „Zurück“ zum Beenden",
        ru="Нажми «Назад» ещё раз, чтобы выйти из игры", zh_tw="再按一次返回鍵即可離開遊戲",
        fr="Appuie encore sur Retour pour quitter le jeu", pt="Prime voltar outra vez para sair do jogo",
        br="Toque em voltar de novo para sair do jogo", ar="اضغط زر الرجوع مرة أخرى للخروج من اللعبة",
        it="Premi di nuovo Indietro per uscire dal gioco",
        nl="Druk nog een keer op terug om het spel te sluiten",
        tr="Oyundan çıkmak için geri tuşuna tekrar bas", da="Tryk på tilbage igen for at lukke spillet",
        cs="Stiskni znovu Zpět a hra se ukončí", zh_cn="再按一次返回键即可退出游戏",
        pl="Naciśnij ponownie Wstecz, aby wyjść z gry", sv="Tryck på bakåt igen för att avsluta spelet",
        id="Tekan kembali sekali lagi untuk keluar"),
    "config": T(
        en="Settings saved", ja="設定を保存しました", es="Ajustes guardados", ko="설정을 저장했어요",
        de="Einstellungen gespeichert", ru="Настройки сохранены", zh_tw="設定已儲存",
        fr="Réglages enregistrés", pt="Definições guardadas", br="Ajustes salvos",
        ar="تم حفظ الإعدادات", it="Impostazioni salvate", nl="Instellingen opgeslagen",
        tr="Ayarlar kaydedildi", da="Indstillingerne er gemt", cs="Nastavení je uloženo",
        zh_cn="设置已保存", pl="Ustawienia zapisane", sv="Inställningarna är sparade",
        id="Pengaturan disimpan"),
    "home": T(
        en="Press again to go to the menu", ja="もう一度押すとメニューに戻ります",
        es="Pulsa otra vez para ir al menú", ko="한 번 더 누르면 메뉴로 돌아가요",
        de="Nochmal drücken für das Menü", ru="Нажми ещё раз, чтобы открыть меню",
        zh_tw="再按一次即可回到選單", fr="Appuie encore pour revenir au menu",
        pt="Prime outra vez para ir ao menu", br="Toque de novo para ir ao menu",
        ar="اضغط مرة أخرى للعودة إلى القائمة", it="Premi ancora per tornare al menu",
        nl="Druk nog een keer voor het menu", tr="Menüye dönmek için tekrar bas",
        da="Tryk igen for at gå til menuen", cs="Stiskni znovu a vrátíš se do menu",
        zh_cn="再按一次即可返回菜单", pl="Naciśnij ponownie, by wrócić do menu",
        sv="Tryck igen för att gå till menyn", id="Tekan lagi untuk ke menu"),
    # The short form for narrow screens (content width of 320 or less).
    "backportrait": T(
        en="Press again to exit", ja="もう一度押すと終了します", es="Pulsa otra vez para salir",
        ko="한 번 더 누르면 끝나요", de="Nochmal drücken zum Beenden", ru="Нажми ещё раз для выхода",
        zh_tw="再按一次即可離開", fr="Appuie encore pour quitter", pt="Prime outra vez para sair",
        br="Toque de novo para sair", ar="اضغط مرة أخرى للخروج", it="Premi ancora per uscire",
        nl="Druk nogmaals om te stoppen", tr="Çıkmak için tekrar bas", da="Tryk igen for at lukke",
        cs="Stiskni znovu pro konec", zh_cn="再按一次即可退出", pl="Naciśnij ponownie, by wyjść",
        sv="Tryck igen för att avsluta", id="Tekan lagi untuk keluar"),
    "savedToPhotos": T(
        en="Picture saved to your photos!", ja="写真に保存しました！", es="¡Imagen guardada en tus fotos!",
        ko="사진에 저장했어요!", de="Bild in deinen Fotos gespeichert!", ru="Картинка сохранена в фото!",
        zh_tw="圖片已儲存到相簿！", fr="Image enregistrée dans tes photos\u00a0!",
        pt="Imagem guardada nas tuas fotos!", br="Imagem salva nas suas fotos!",
        ar="تم حفظ الصورة في صورك!", it="Immagine salvata nelle tue foto!",
        nl="Plaatje bewaard bij je foto's!", tr="Resim fotoğraflarına kaydedildi!",
        da="Billedet er gemt i dine fotos!", cs="Obrázek je uložený ve fotkách!",
        zh_cn="图片已保存到相册！", pl="Obrazek zapisany w zdjęciach!",
        sv="Bilden är sparad bland dina foton!", id="Gambar tersimpan di galeri foto!"),
    # Shown with "?" appended.
    "connection": T(
        en="Are you connected to the internet", ja="インターネットにつながっていますか",
        es="¿Tienes conexión a internet", ko="인터넷에 연결되어 있나요",
        de="Bist du mit dem Internet verbunden", ru="Есть ли подключение к интернету",
        zh_tw="網路連線正常嗎", fr="Ta connexion Internet fonctionne-t-elle\u00a0",
        pt="Tens ligação à internet", br="Sua internet está funcionando",
        ar="هل أنت متصل بالإنترنت", it="La connessione a internet funziona",
        nl="Heb je verbinding met internet", tr="Cihazın internete bağlı mı",
        da="Har du forbindelse til internettet", cs="Funguje ti internet",
        zh_cn="网络连接正常吗", pl="Czy masz połączenie z internetem",
        sv="Är du ansluten till internet", id="Apakah kamu terhubung ke internet"),
    # After the first finished puzzle with the reward effect on.
    "disableRewards": T(
        en="You can turn off the rewards in the settings", ja="ごほうび演出は設定でオフにできます",
        es="Puedes desactivar las recompensas en los ajustes", ko="보상 효과는 설정에서 끌 수 있어요",
        de="Belohnungen kannst du in Einstellungen abstellen", ru="Награды можно отключить в настройках",
        zh_tw="可以在設定中關閉獎勵動畫", fr="Tu peux couper les récompenses dans Réglages",
        pt="Podes desligar as recompensas nas definições",
        br="Você pode desligar as recompensas nos ajustes", ar="يمكنك إيقاف المكافآت من الإعدادات",
        it="Puoi disattivare le ricompense nelle impostazioni",
        nl="Je kunt de beloningen uitzetten bij de instellingen", tr="Ödülleri ayarlardan kapatabilirsin",
        da="Du kan slå belønningerne fra i indstillingerne", cs="Odměny můžeš vypnout v nastavení",
        zh_cn="可以在设置中关闭奖励动画", pl="Nagrody możesz wyłączyć w ustawieniach",
        sv="Du kan stänga av belöningarna i inställningarna", id="Kamu bisa mematikan hadiah di pengaturan"),
}

GATE = {
    # Caption of the parental gate, which asks a small sum only a grown-up can answer.
    "title": T(
        en="Ask a grown-up", ja="おうちの人に聞いてね", es="Pregunta a un adulto", ko="어른에게 물어보세요",
        de="Frag deine Eltern", ru="Спроси у взрослых", zh_tw="問問爸爸媽媽吧", fr="Demande à un adulte",
        pt="Pede ajuda a um adulto", br="Peça ajuda a um adulto", ar="اسأل والديك", it="Chiedi a un adulto",
        nl="Vraag het een volwassene", tr="Bir büyüğüne sor", da="Spørg en voksen", cs="Zeptej se rodičů",
        zh_cn="问问爸爸妈妈吧", pl="Zapytaj rodzica", sv="Fråga en vuxen", id="Tanya orang tuamu"),
}

LATIN = "ABCDEFGHIJKLMNOPQRSTUVWXYZ"

# The letters a child of each language learns first, one character each, in teaching order:
# hiragana for Japanese, the basic jamo for Korean, zhuyin for Traditional Chinese and the
# pinyin letters for Simplified Chinese.
ALPHABET = {
    "characters": T(
        en=LATIN,
        ja="あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめもやゆよらりるれろわをん",
        es="ABCDEFGHIJKLMNÑOPQRSTUVWXYZ", ko="ㄱㄴㄷㄹㅁㅂㅅㅇㅈㅊㅋㅌㅍㅎㅏㅑㅓㅕㅗㅛㅜㅠㅡㅣ",
        de=LATIN + "ÄÖÜ", ru="АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ",
        zh_tw="ㄅㄆㄇㄈㄉㄊㄋㄌㄍㄎㄏㄐㄑㄒㄓㄔㄕㄖㄗㄘㄙㄚㄛㄜㄝㄞㄟㄠㄡㄢㄣㄤㄥㄦㄧㄨㄩ",
        fr=LATIN, pt=LATIN, br=LATIN, ar="ابتثجحخدذرزسشصضطظعغفقكلمنهوي",
        it="ABCDEFGHILMNOPQRSTUVZ", nl=LATIN, tr="ABCÇDEFGĞHIİJKLMNOÖPRSŞTUÜVYZ",
        da=LATIN + "ÆØÅ", cs="AÁBCČDĎEÉĚFGHIÍJKLMNŇOÓPQRŘSŠTŤUÚŮVWXYÝZŽ", zh_cn=LATIN + "Ü",
        pl="AĄBCĆDEĘFGHIJKLŁMNŃOÓPRSŚTUWYZŹŻ", sv=LATIN + "ÅÄÖ", id=LATIN),
}

# The digits 0 to 9 as each language writes them (Arabic with its own digits).
NUMBERS = {
    "characters": {code: ("٠١٢٣٤٥٦٧٨٩" if code == "ar" else "0123456789") for code in LOCALES},
}

PROMO = {
    "moregames": T(
        en="More Games", ja="ほかのゲーム", es="Más juegos", ko="더 많은 게임", de="Mehr Spiele",
        ru="Ещё игры", zh_tw="更多遊戲", fr="Plus de jeux", pt="Mais jogos", br="Mais jogos",
        ar="المزيد من الألعاب", it="Altri giochi", nl="Meer spellen", tr="Daha fazla oyun",
        da="Flere spil", cs="Další hry", zh_cn="更多游戏", pl="Więcej gier", sv="Fler spel",
        id="Game lainnya"),
    # A small label above a promoted app that is a paid placement.
    "advertisement": T(
        en="Ad", ja="広告", es="Anuncio", ko="광고", de="Werbung", ru="Реклама", zh_tw="廣告",
        fr="Publicité", pt="Publicidade", br="Anúncio", ar="إعلان", it="Pubblicità", nl="Advertentie",
        tr="Reklam", da="Reklame", cs="Reklama", zh_cn="广告", pl="Reklama", sv="Annons", id="Iklan"),
}

USER_CONSENT = {
    "header": T(
        en="Ads and your privacy", ja="広告とプライバシー", es="Anuncios y privacidad",
        ko="광고 및 개인정보", de="Werbung und Datenschutz", ru="Реклама и конфиденциальность",
        zh_tw="廣告與隱私", fr="Publicité et vie privée", pt="Anúncios e privacidade",
        br="Anúncios e privacidade", ar="الإعلانات والخصوصية", it="Pubblicità e privacy",
        nl="Advertenties en privacy", tr="Reklamlar ve gizlilik", da="Reklamer og privatliv",
        cs="Reklamy a soukromí", zh_cn="广告与隐私", pl="Reklamy i prywatność",
        sv="Annonser och integritet", id="Iklan dan privasi"),
    # For the grown-up: the prompt has no decline button, only agree and learn more.
    "body": T(
        en="Hello, grown-ups! Ads keep this game free. To show them, we and our partners use data "
           "from this device. Do you agree?",
        ja="おうちの方へ：このゲームは広告のおかげで無料です。広告の表示のため、私たちとパートナーがこの端末の"
           "データを使用します。同意していただけますか？",
        es="¡Hola, adultos! Gracias a los anuncios, este juego es gratis. Para mostrarlos, nosotros y "
           "nuestros socios usamos datos de este dispositivo. ¿Estás de acuerdo?",
        ko="보호자님께: 이 게임은 광고 덕분에 무료예요. 광고를 보여 드리기 위해 저희와 파트너사가 이 기기의 "
           "데이터를 사용해요. 동의하시나요?",
        de="Hallo, liebe Eltern! Dank Werbung ist dieses Spiel kostenlos. Dafür nutzen wir und unsere "
           "Partner Daten dieses Geräts. Sind Sie einverstanden?",
        ru="Здравствуйте, взрослые! Игра бесплатна благодаря рекламе. Для её показа мы и наши партнёры "
           "используем данные этого устройства. Вы согласны?",
        zh_tw="家長您好：這個遊戲靠廣告維持免費。為了顯示廣告，我們和合作夥伴會使用這台裝置的資料。您同意嗎？",
        fr="Bonjour les parents\u00a0! Ce jeu est gratuit grâce à la publicité. Pour l'afficher, nous "
           "et nos partenaires utilisons des données de cet appareil. Êtes-vous d'accord\u00a0?",
        pt="Olá, adultos! Os anúncios mantêm este jogo gratuito. Para os mostrar, nós e os nossos "
           "parceiros usamos dados deste dispositivo. Concorda?",
        br="Olá, adultos! Os anúncios mantêm este jogo gratuito. Para exibi-los, nós e nossos "
           "parceiros usamos dados deste aparelho. Você concorda?",
        ar="مرحبًا أيها الكبار! هذه اللعبة مجانية بفضل الإعلانات. لعرضها نستخدم نحن وشركاؤنا بيانات من "
           "هذا الجهاز. هل توافق؟",
        it="Ciao, adulti! Questo gioco è gratuito grazie alla pubblicità. Per mostrarla, noi e i nostri "
           "partner usiamo dati di questo dispositivo. Sei d'accordo?",
        nl="Hallo ouders! Dankzij advertenties is dit spel gratis. Om ze te tonen, gebruiken wij en onze "
           "partners gegevens van dit apparaat. Gaat u akkoord?",
        tr="Merhaba büyükler! Bu oyun reklamlar sayesinde ücretsiz. Reklamları göstermek için biz ve iş "
           "ortaklarımız bu cihazın verilerini kullanırız. Kabul ediyor musunuz?",
        da="Kære voksne! Reklamer holder dette spil gratis. For at vise dem bruger vi og vores partnere "
           "data fra denne enhed. Er I indforstået?",
        cs="Dobrý den, rodiče! Hra je zdarma díky reklamám. Abychom je mohli zobrazit, používáme my i "
           "naši partneři data z tohoto zařízení. Souhlasíte?",
        zh_cn="家长您好：这个游戏靠广告保持免费。为了显示广告，我们和合作伙伴会使用这台设备的数据。您同意吗？",
        pl="Witajcie, rodzice! Gra jest darmowa dzięki reklamom. Aby je wyświetlać, my i nasi partnerzy "
           "używamy danych z tego urządzenia. Zgadzacie się?",
        sv="Hej, vuxna! Tack vare annonser är spelet gratis. För att visa dem använder vi och våra "
           "partner data från den här enheten. Godkänner ni det?",
        id="Halo, orang tua! Game ini gratis berkat iklan. Untuk menampilkannya, kami dan mitra kami "
           "menggunakan data dari perangkat ini. Apakah Anda setuju?"),
    "agree": T(
        en="I agree", ja="同意する", es="Acepto", ko="동의해요", de="Einverstanden", ru="Принять",
        zh_tw="我同意", fr="J'accepte", pt="Concordo", br="Concordo", ar="أوافق", it="Accetto",
        nl="Akkoord", tr="Kabul ediyorum", da="Accepter", cs="Souhlasím", zh_cn="我同意",
        pl="Zgadzam się", sv="Jag godkänner", id="Saya setuju"),
    "learn": T(
        en="Learn more", ja="詳しく見る", es="Saber más", ko="자세히 보기", de="Mehr erfahren",
        ru="Подробнее", zh_tw="了解更多", fr="En savoir plus", pt="Saber mais", br="Saiba mais",
        ar="اعرف المزيد", it="Scopri di più", nl="Meer info", tr="Ayrıntılar", da="Læs mere",
        cs="Zjistit více", zh_cn="了解更多", pl="Szczegóły", sv="Läs mer", id="Selengkapnya"),
    "zembrikurl": {code: "%s?lang=%s" % (PRIVACY_URL, code) for code in LOCALES},
    "datapolicy": T(
        en="Privacy policy", ja="プライバシーポリシー", es="Política de privacidad", ko="개인정보 처리방침",
        de="Datenschutz", ru="Конфиденциальность", zh_tw="隱私權政策", fr="Confidentialité",
        pt="Privacidade", br="Privacidade", ar="سياسة الخصوصية", it="Privacy", nl="Privacybeleid",
        tr="Gizlilik politikası", da="Privatlivspolitik", cs="Ochrana soukromí", zh_cn="隐私政策",
        pl="Prywatność", sv="Integritetspolicy", id="Kebijakan privasi"),
}

SETTINGS = {
    "configuration": T(
        en="Settings", ja="設定", es="Ajustes", ko="설정", de="Einstellungen", ru="Настройки",
        zh_tw="設定", fr="Réglages", pt="Definições", br="Ajustes", ar="الإعدادات",
        it="Impostazioni", nl="Instellingen", tr="Ayarlar", da="Indstillinger", cs="Nastavení",
        zh_cn="设置", pl="Ustawienia", sv="Inställningar", id="Pengaturan"),
    "music": T(
        en="Music", ja="音楽", es="Música", ko="음악", de="Musik", ru="Музыка", zh_tw="音樂",
        fr="Musique", pt="Música", br="Música", ar="الموسيقى", it="Musica", nl="Muziek", tr="Müzik",
        da="Musik", cs="Hudba", zh_cn="音乐", pl="Muzyka", sv="Musik", id="Musik"),
    "sound": T(
        en="Sounds", ja="効果音", es="Sonidos", ko="효과음", de="Geräusche", ru="Звуки", zh_tw="音效",
        fr="Sons", pt="Sons", br="Sons", ar="الأصوات", it="Suoni", nl="Geluiden", tr="Sesler",
        da="Lyde", cs="Zvuky", zh_cn="音效", pl="Dźwięki", sv="Ljud", id="Suara"),
    "hcmode": T(
        en="High contrast", ja="ハイコントラスト", es="Alto contraste", ko="고대비", de="Hoher Kontrast",
        ru="Высокий контраст", zh_tw="高對比", fr="Contraste élevé", pt="Alto contraste",
        br="Alto contraste", ar="تباين عالٍ", it="Contrasto elevato", nl="Hoog contrast",
        tr="Yüksek kontrast", da="Høj kontrast", cs="Vysoký kontrast", zh_cn="高对比度",
        pl="Wysoki kontrast", sv="Hög kontrast", id="Kontras tinggi"),
    "rate": T(
        en="Rate this game", ja="このゲームを評価", es="Valorar el juego", ko="게임 평가하기",
        de="Spiel bewerten", ru="Оценить игру", zh_tw="為遊戲評分", fr="Noter le jeu", pt="Avaliar o jogo",
        br="Avaliar o jogo", ar="قيّم اللعبة", it="Valuta il gioco", nl="Beoordeel het spel",
        tr="Oyunu değerlendir", da="Bedøm spillet", cs="Ohodnotit hru", zh_cn="给游戏评分", pl="Oceń grę",
        sv="Betygsätt spelet", id="Beri nilai game"),
    # Beside the switch that turns the reward effect on (on = rewards play).
    "disable_rewards": T(
        en="Rewards", ja="ごほうび演出", es="Recompensas", ko="보상 효과", de="Belohnungen", ru="Награды",
        zh_tw="獎勵動畫", fr="Récompenses", pt="Recompensas", br="Recompensas", ar="المكافآت",
        it="Ricompense", nl="Beloningen", tr="Ödüller", da="Belønninger", cs="Odměny", zh_cn="奖励动画",
        pl="Nagrody", sv="Belöningar", id="Hadiah"),
    "flip_delay": T(
        en="Card flip delay", ja="カードをめくる間隔", es="Tiempo de giro", ko="카드 뒤집기 간격",
        de="Umdrehzeit", ru="Задержка переворота", zh_tw="翻牌間隔", fr="Délai de retournement",
        pt="Tempo de virar", br="Tempo para virar", ar="مهلة قلب البطاقة", it="Tempo di rotazione",
        nl="Omdraaitijd", tr="Kart çevirme süresi", da="Vendetid", cs="Prodleva otočení", zh_cn="翻牌间隔",
        pl="Czas odwracania", sv="Vändtid", id="Jeda balik kartu"),
    "manual": T(
        en="Manual", ja="手動", es="Manual", ko="수동", de="Manuell", ru="Вручную", zh_tw="手動",
        fr="Manuel", pt="Manual", br="Manual", ar="يدوي", it="Manuale", nl="Handmatig", tr="Elle",
        da="Manuel", cs="Ručně", zh_cn="手动", pl="Ręcznie", sv="Manuell", id="Manual"),
    # Follows a number and a blank: abbreviated where the plural would change with the number.
    "seconds": T(
        en="sec", ja="秒", es="seg.", ko="초", de="Sek.", ru="сек.", zh_tw="秒", fr="s", pt="s",
        br="s", ar="ث", it="sec.", nl="sec.", tr="saniye", da="sek.", cs="s", zh_cn="秒", pl="s",
        sv="sek.", id="detik"),
}

ERROR_MESSAGE = {
    "header": T(
        en="Oops!", ja="おっと！", es="¡Ups!", ko="앗!", de="Hoppla!", ru="Ой!", zh_tw="哎呀！",
        fr="Oups\u00a0!", pt="Ups!", br="Opa!", ar="عذرًا!", it="Ops!", nl="Oeps!", tr="Eyvah!",
        da="Ups!", cs="Jejda!", zh_cn="哎呀！", pl="Ups!", sv="Hoppsan!", id="Ups!"),
    "body": T(
        en="Something went wrong. Sorry! Please try again.",
        ja="問題が発生しました。ごめんなさい！もう一度お試しください。",
        es="Algo salió mal. ¡Lo sentimos! Inténtalo de nuevo.",
        ko="문제가 생겼어요. 죄송해요! 다시 시도해 주세요.",
        de="Da ist etwas schiefgelaufen. Entschuldigung! Bitte versuche es noch einmal.",
        ru="Что-то пошло не так. Извини! Попробуй ещё раз.",
        zh_tw="發生了一點問題，很抱歉！請再試一次。",
        fr="Un problème est survenu. Désolés\u00a0! Réessaie, s'il te plaît.",
        pt="Algo correu mal. Desculpa! Tenta outra vez.",
        br="Algo deu errado. Desculpe! Tente de novo.",
        ar="حدث خطأ ما. نعتذر! حاول مرة أخرى من فضلك.",
        it="Qualcosa è andato storto. Scusa! Riprova.",
        nl="Er ging iets mis. Sorry! Probeer het nog eens.",
        tr="Bir şeyler ters gitti. Üzgünüz! Lütfen tekrar dene.",
        da="Noget gik galt. Undskyld! Prøv igen.",
        cs="Něco se pokazilo. Promiň! Zkus to znovu.",
        zh_cn="出了一点问题，很抱歉！请再试一次。",
        pl="Coś poszło nie tak. Przepraszamy! Spróbuj ponownie.",
        sv="Något gick fel. Förlåt! Försök igen.",
        id="Terjadi kesalahan. Maaf! Silakan coba lagi."),
    "button": T(
        en="OK", ja="OK", es="Aceptar", ko="확인", de="OK", ru="ОК", zh_tw="確定", fr="OK", pt="OK",
        br="OK", ar="حسنًا", it="OK", nl="OK", tr="Tamam", da="OK", cs="OK", zh_cn="确定", pl="OK",
        sv="OK", id="OK"),
}

DLC = {
    "downloadFailed": T(
        en="Download failed", ja="ダウンロードできませんでした", es="La descarga ha fallado",
        ko="다운로드하지 못했어요", de="Download fehlgeschlagen", ru="Не удалось загрузить",
        zh_tw="下載失敗", fr="Échec du téléchargement", pt="A transferência falhou",
        br="Falha no download", ar="فشل التنزيل", it="Download non riuscito", nl="Downloaden mislukt",
        tr="İndirme başarısız", da="Download mislykkedes", cs="Stahování se nezdařilo",
        zh_cn="下载失败", pl="Pobieranie nie powiodło się", sv="Nedladdningen misslyckades",
        id="Unduhan gagal"),
    "downloading": T(
        en="Downloading…", ja="ダウンロード中…", es="Descargando…", ko="다운로드 중…",
        de="Wird geladen…", ru="Загрузка…", zh_tw="下載中…", fr="Téléchargement…",
        pt="A transferir…", br="Baixando…", ar="جارٍ التنزيل…", it="Download in corso…",
        nl="Downloaden…", tr="Yükleniyor…", da="Henter…", cs="Stahuji…", zh_cn="下载中…",
        pl="Pobieranie…", sv="Laddar ner…", id="Mengunduh…"),
    "morePuzzles": T(
        en="More puzzles", ja="もっとパズル", es="Más puzles", ko="퍼즐 더 보기", de="Mehr Puzzles",
        ru="Ещё пазлы", zh_tw="更多拼圖", fr="Plus de puzzles", pt="Mais puzzles",
        br="Mais quebra-cabeças", ar="المزيد من الألغاز", it="Altri puzzle", nl="Meer puzzels",
        tr="Daha fazla yapboz", da="Flere puslespil", cs="Další puzzle", zh_cn="更多拼图",
        pl="Więcej puzzli", sv="Fler pussel", id="Puzzle lainnya"),
    # Asked before a pack download that an ad pays for; Yes shows the ad, then downloads.
    "alertTitle": T(
        en="Free puzzles!", ja="無料のパズル！", es="¡Puzles gratis!", ko="무료 퍼즐!",
        de="Gratis-Puzzles!", ru="Бесплатные пазлы!", zh_tw="免費拼圖！", fr="Puzzles gratuits\u00a0!",
        pt="Puzzles grátis!", br="Quebra-cabeças grátis!", ar="ألغاز مجانية!", it="Puzzle gratis!",
        nl="Gratis puzzels!", tr="Ücretsiz yapbozlar!", da="Gratis puslespil!", cs="Puzzle zdarma!",
        zh_cn="免费拼图！", pl="Darmowe puzzle!", sv="Gratis pussel!", id="Puzzle gratis!"),
    "alertText": T(
        en="Watch a short ad to get these puzzles for free?",
        ja="短い広告を見て、このパズルを無料でもらいますか？",
        es="¿Ves un anuncio corto para conseguir estos puzles gratis?",
        ko="짧은 광고를 보고 이 퍼즐을 무료로 받을까요?",
        de="Kurze Werbung ansehen und diese Puzzles gratis bekommen?",
        ru="Посмотреть короткую рекламу и получить эти пазлы бесплатно?",
        zh_tw="看一段短廣告，免費取得這些拼圖？",
        fr="Regarder une courte pub pour avoir ces puzzles gratuitement\u00a0?",
        pt="Ver um anúncio curto para ter estes puzzles grátis?",
        br="Assistir a um anúncio curto para ganhar estes quebra-cabeças grátis?",
        ar="هل تشاهد إعلانًا قصيرًا لتحصل على هذه الألغاز مجانًا؟",
        it="Guardi una breve pubblicità per avere questi puzzle gratis?",
        nl="Een korte advertentie kijken en deze puzzels gratis krijgen?",
        tr="Bu yapbozları ücretsiz almak için kısa bir reklam izler misin?",
        da="Se en kort reklame og få disse puslespil gratis?",
        cs="Podíváš se na krátkou reklamu a získáš tyto puzzle zdarma?",
        zh_cn="看一段短广告，免费获得这些拼图？",
        pl="Obejrzysz krótką reklamę, aby dostać te puzzle za darmo?",
        sv="Titta på en kort annons och få de här pusslen gratis?",
        id="Tonton iklan singkat untuk mendapatkan puzzle ini gratis?"),
    "toastpleasewait": T(
        en="Please wait a moment and try again", ja="少し待ってから、もう一度ためしてね",
        es="Espera un momento y vuelve a intentarlo", ko="잠시 후에 다시 해 보세요",
        de="Warte kurz und versuche es noch einmal", ru="Подожди немного и попробуй снова",
        zh_tw="請稍等一下再試一次", fr="Patiente un peu et réessaie", pt="Espera um pouco e tenta outra vez",
        br="Espere um pouco e tente de novo", ar="انتظر قليلًا ثم حاول مرة أخرى", it="Aspetta un attimo e riprova",
        nl="Wacht even en probeer het opnieuw", tr="Biraz bekle ve tekrar dene", da="Vent lidt, og prøv igen",
        cs="Chvilku počkej a zkus to znovu", zh_cn="请稍等一下再试一次", pl="Poczekaj chwilę i spróbuj ponownie",
        sv="Vänta en stund och försök igen", id="Tunggu sebentar, lalu coba lagi"),
}

PERMISSIONS = {
    "photoTitle": T(
        en="Save your picture", ja="絵を保存", es="Guardar tu imagen", ko="그림 저장하기",
        de="Bild speichern", ru="Сохранить картинку", zh_tw="儲存圖片", fr="Enregistrer l'image",
        pt="Guardar a imagem", br="Salvar a imagem", ar="حفظ الصورة", it="Salva l'immagine",
        nl="Plaatje bewaren", tr="Resmi kaydet", da="Gem billedet", cs="Uložit obrázek",
        zh_cn="保存图片", pl="Zapisz obrazek", sv="Spara bilden", id="Simpan gambar"),
    # Answered with Yes and No.
    "photoBody": T(
        en="To save pictures, the game needs access to your device's storage. Allow it?",
        ja="絵を保存するには、端末のストレージへのアクセスが必要です。許可しますか？",
        es="Para guardar imágenes, el juego necesita acceder al almacenamiento. ¿Lo permites?",
        ko="그림을 저장하려면 기기 저장공간에 접근해야 해요. 허용할까요?",
        de="Zum Speichern von Bildern braucht das Spiel Zugriff auf den Gerätespeicher. Erlauben?",
        ru="Чтобы сохранять картинки, игре нужен доступ к памяти устройства. Разрешить?",
        zh_tw="要儲存圖片，遊戲需要存取裝置的儲存空間。要允許嗎？",
        fr="Pour enregistrer des images, le jeu doit accéder au stockage de l'appareil. Autoriser\u00a0?",
        pt="Para guardar imagens, o jogo precisa de acesso ao armazenamento do dispositivo. Permitir?",
        br="Para salvar imagens, o jogo precisa de acesso ao armazenamento do aparelho. Permitir?",
        ar="لحفظ الصور تحتاج اللعبة إلى إذن باستخدام مساحة التخزين في جهازك. هل تسمح بذلك؟",
        it="Per salvare le immagini, il gioco deve accedere alla memoria del dispositivo. Consentire?",
        nl="Om plaatjes te bewaren heeft het spel toegang tot de opslag van je apparaat nodig. Toestaan?",
        tr="Resimleri kaydetmek için oyunun cihazın depolama alanına erişmesi gerekiyor. Buna izin veriyor musun?",
        da="For at gemme billeder skal spillet have adgang til enhedens lager. Vil du tillade det?",
        cs="K ukládání obrázků potřebuje hra přístup k úložišti zařízení. Povolit?",
        zh_cn="要保存图片，游戏需要访问设备的存储空间。要允许吗？",
        pl="Aby zapisywać obrazki, gra potrzebuje dostępu do pamięci urządzenia. Zezwolić?",
        sv="För att spara bilder behöver spelet tillgång till enhetens lagring. Vill du tillåta det?",
        id="Untuk menyimpan gambar, game perlu izin mengakses penyimpanan perangkat. Izinkan?"),
}

GENERAL_ALERTS = {
    "mutedHeader": T(
        en="Sound is off", ja="サウンドがオフです", es="El sonido está apagado", ko="소리가 꺼져 있어요",
        de="Der Ton ist aus", ru="Звук выключен", zh_tw="聲音已關閉", fr="Le son est coupé",
        pt="O som está desligado", br="O som está desligado", ar="الصوت مغلق", it="L'audio è disattivato",
        nl="Het geluid staat uit", tr="Ses kapalı", da="Lyden er slået fra", cs="Zvuk je vypnutý",
        zh_cn="声音已关闭", pl="Dźwięk jest wyłączony", sv="Ljudet är avstängt", id="Suara mati"),
    "mutedBody": T(
        en="Your device is on silent. Turn the sound on to hear the music.",
        ja="端末がマナーモードになっています。音楽を聞くには解除してください。",
        es="Tu dispositivo está en silencio. Activa el sonido para oír la música.",
        ko="기기가 무음 모드예요. 음악을 들으려면 소리를 켜 주세요.",
        de="Dein Gerät ist stumm geschaltet. Schalte den Ton ein, um die Musik zu hören.",
        ru="На устройстве включён беззвучный режим. Включи звук, чтобы слышать музыку.",
        zh_tw="裝置目前是靜音模式。打開聲音就能聽到音樂。",
        fr="Ton appareil est en mode silencieux. Active le son pour entendre la musique.",
        pt="O teu dispositivo está em silêncio. Liga o som para ouvires a música.",
        br="Seu aparelho está no modo silencioso. Ligue o som para ouvir a música.",
        ar="جهازك في الوضع الصامت. شغّل الصوت لتسمع الموسيقى.",
        it="Il dispositivo è in modalità silenziosa. Attiva l'audio per sentire la musica.",
        nl="Je apparaat staat op stil. Zet het geluid aan om de muziek te horen.",
        tr="Cihazın sessiz modda. Müziği duymak için sesi aç.",
        da="Din enhed er på lydløs. Slå lyden til for at høre musikken.",
        cs="Zařízení je v tichém režimu. Zapni zvuk, ať slyšíš hudbu.",
        zh_cn="设备目前处于静音模式。打开声音就能听到音乐。",
        pl="Urządzenie jest wyciszone. Włącz dźwięk, aby słyszeć muzykę.",
        sv="Din enhet är på ljudlöst. Slå på ljudet för att höra musiken.",
        id="Perangkatmu dalam mode senyap. Nyalakan suara untuk mendengar musik."),
}

# --- The pack titles ---

# One entry per pack of tools/content/packs.json, keyed by pack identifier as packs.json writes
# it: "$packageName" (the pack inside the game, of the game's own package) and "$licensorPackID"
# stand for those build settings and are resolved when the texts are written. They head the
# tiles of the pack grid, so they stay short.
PACK_TITLES = {
    # The game's own pictures, the pack inside the application.
    "$packageName": T(
        en="Farm Friends", ja="牧場のなかまたち", es="Amigos de la granja", ko="농장 친구들",
        de="Bauernhof-Freunde", ru="Друзья с фермы", zh_tw="農場好朋友", fr="Les amis de la ferme",
        pt="Amigos da quinta", br="Amigos da fazenda", ar="أصدقاء المزرعة", it="Amici della fattoria",
        nl="Boerderijvriendjes", tr="Çiftlik dostları", da="Venner på gården", cs="Kamarádi ze statku",
        zh_cn="农场好朋友", pl="Zwierzęta z farmy", sv="Vänner på bondgården", id="Teman di peternakan",
        no="Venner på gården"),
    "org.example.puzzles.pets": T(
        en="Animal Friends", ja="どうぶつのなかま", es="Amigos animales", ko="동물 친구들",
        de="Tierfreunde", ru="Друзья-зверята", zh_tw="動物好朋友", fr="Nos amis les animaux",
        pt="Amigos animais", br="Amigos bichinhos", ar="أصدقاء الحيوانات", it="Amici animali",
        nl="Dierenvriendjes", tr="Hayvan dostları", da="Dyrevenner", cs="Zvířecí kamarádi",
        zh_cn="动物好朋友", pl="Zwierzęcy przyjaciele", sv="Djurvänner", id="Teman hewan",
        no="Dyrevenner"),
    "org.example.puzzles.wild": T(
        en="Wild Animals", ja="野生のどうぶつ", es="Animales salvajes", ko="야생 동물", de="Wilde Tiere",
        ru="Дикие животные", zh_tw="野生動物", fr="Animaux sauvages", pt="Animais selvagens",
        br="Animais selvagens", ar="الحيوانات البرية", it="Animali selvaggi", nl="Wilde dieren",
        tr="Vahşi hayvanlar", da="Vilde dyr", cs="Divoká zvířata", zh_cn="野生动物",
        pl="Dzikie zwierzęta", sv="Vilda djur", id="Hewan liar", no="Ville dyr"),
    "org.example.puzzles.sea": T(
        en="Under the Sea", ja="海の中", es="Bajo el mar", ko="바닷속 세상", de="Unter dem Meer",
        ru="Под водой", zh_tw="海底世界", fr="Sous la mer", pt="No fundo do mar", br="No fundo do mar",
        ar="تحت البحر", it="In fondo al mare", nl="Onder de zee", tr="Deniz altında", da="Under havet",
        cs="Pod mořem", zh_cn="海底世界", pl="Pod wodą", sv="Under havet", id="Di bawah laut",
        no="Under havet"),
    "org.example.puzzles.vehicles": T(
        en="Vehicles", ja="のりもの", es="Vehículos", ko="탈것", de="Fahrzeuge", ru="Транспорт",
        zh_tw="交通工具", fr="Véhicules", pt="Veículos", br="Veículos", ar="المركبات", it="Veicoli",
        nl="Voertuigen", tr="Taşıtlar", da="Køretøjer", cs="Dopravní prostředky", zh_cn="交通工具",
        pl="Pojazdy", sv="Fordon", id="Kendaraan", no="Kjøretøy"),
    # The licensed character's edition.
    "$licensorPackID": T(
        en="Nibbet's Fairyland", ja="ニベットのおとぎの国", es="El país mágico de Nibbet",
        ko="니벳의 동화 나라", de="Nibbets Märchenland", ru="Сказочная страна Ниббета",
        zh_tw="尼貝特的童話王國", fr="Le royaume enchanté de Nibbet", pt="O reino mágico do Nibbet",
        br="O reino encantado do Nibbet", ar="مملكة نيبيت الخيالية", it="Il regno incantato di Nibbet",
        nl="Nibbets sprookjesland", tr="Nibbet'in masal diyarı", da="Nibbets eventyrland",
        cs="Nibbetova pohádková říše", zh_cn="尼贝特的童话王国", pl="Bajkowa kraina Nibbeta",
        sv="Nibbets sagoland", id="Negeri dongeng Nibbet", no="Nibbets eventyrland"),
    "org.example.puzzles.space": T(
        en="Outer Space", ja="うちゅう", es="El espacio", ko="우주", de="Weltraum", ru="Космос",
        zh_tw="外太空", fr="L'espace", pt="O espaço", br="O espaço", ar="الفضاء", it="Lo spazio",
        nl="De ruimte", tr="Uzay", da="Rummet", cs="Vesmír", zh_cn="外太空", pl="Kosmos",
        sv="Rymden", id="Luar angkasa", no="Verdensrommet"),
    "org.example.puzzles.dinosaurs": T(
        en="Dinosaurs", ja="きょうりゅう", es="Dinosaurios", ko="공룡", de="Dinosaurier", ru="Динозавры",
        zh_tw="恐龍", fr="Dinosaures", pt="Dinossauros", br="Dinossauros", ar="الديناصورات",
        it="Dinosauri", nl="Dinosaurussen", tr="Dinozorlar", da="Dinosaurer", cs="Dinosauři",
        zh_cn="恐龙", pl="Dinozaury", sv="Dinosaurier", id="Dinosaurus", no="Dinosaurer"),
    "org.example.puzzles.winter": T(
        en="Winter Fun", ja="ふゆのあそび", es="Diversión de invierno", ko="신나는 겨울", de="Winterspaß",
        ru="Зимние забавы", zh_tw="歡樂冬天", fr="Joies de l'hiver", pt="Diversão de inverno",
        br="Diversão de inverno", ar="مرح الشتاء", it="Divertimento d'inverno", nl="Winterpret",
        tr="Kış eğlencesi", da="Vinterleg", cs="Zimní radovánky", zh_cn="欢乐冬天", pl="Zimowe zabawy",
        sv="Vinterskoj", id="Serunya musim dingin", no="Vintermoro"),
}

CATEGORIES = {
    "rating": RATING,
    "toast": TOAST,
    "gate": GATE,
    "alphabet": ALPHABET,
    "numbers": NUMBERS,
    "promo": PROMO,
    "userConsent": USER_CONSENT,
    "settings": SETTINGS,
    "errorMessage": ERROR_MESSAGE,
    "dlc": DLC,
    "packs": PACK_TITLES,
    "permissions": PERMISSIONS,
    "generalAlerts": GENERAL_ALERTS,
}
