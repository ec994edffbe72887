<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="he_IL" sourcelanguage="en">
<context>
    <name>CMessageBoxDlg</name>
    <message>
        <source>OK</source>
        <translation>אישור</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;כן</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;לא</translation>
    </message>
    <message>
        <source>&amp;Retry</source>
        <translation>&amp;ניסיון נוסף</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>ביטול</translation>
    </message>
</context>
<context>
    <name>CInputBoxDlg</name>
    <message>
        <source>OK</source>
        <translation>אישור</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>ביטול</translation>
    </message>
</context>
<context>
    <name>CVelmo2Dlg</name>
    <message>
        <source>Aliyot &amp;&amp; Kibbudim
Queue</source>
        <translation>תור עליות
וכיבודים</translation>
    </message>
    <message>
        <source>Aliyot &amp;&amp; Kibbudim:
Data entry</source>
        <translation>עליות וכיבודים:
הזנת נתונים</translation>
    </message>
    <message>
        <source>Personal Member
Preferences</source>
        <translation>חיובים והעדפות
של מתפללים</translation>
    </message>
    <message>
        <source>Synagogue's Diary</source>
        <translation>יומן בית הכנסת</translation>
    </message>
    <message>
        <source>Hebrew Calendar</source>
        <translation>לוח שנה עברי</translation>
    </message>
    <message>
        <source>Members' Details
Entry / Update</source>
        <translation>פרטי מתפללים:
הזנה ועדכון</translation>
    </message>
    <message>
        <source>Seats mapping</source>
        <translation>מפת מקומות</translation>
    </message>
    <message>
        <source>Members Index</source>
        <translation>אלפון חברים</translation>
    </message>
    <message>
        <source>Presentation</source>
        <translation>מצגת</translation>
    </message>
    <message>
        <source>Bookkeeping</source>
        <translation>הנהלת חשבונות</translation>
    </message>
    <message>
        <source>Bank accounts</source>
        <translation>חשבונות בנק</translation>
    </message>
    <message>
        <source>Synagogue's
Details...</source>
        <translation>פרטי בית הכנסת</translation>
    </message>
    <message>
        <source>Backups</source>
        <translation>גיבויים</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>הגדרות</translation>
    </message>
    <message>
        <source>About...</source>
        <translation>אודות...</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>יציאה</translation>
    </message>
    <message>
        <source>Visit our website:</source>
        <translation>אתר התוכנה:</translation>
    </message>
    <message>
        <source>for updates...</source>
        <translation>לעדכונים...</translation>
    </message>
    <message>
        <source>For help, press F1 in any place in the software.</source>
        <translation>לעזרה יש ללחוץ על F1 בכל מקום בתוכנה.</translation>
    </message>
</context>
<context>
    <name>CAboutDlg</name>
    <message>
        <source>Welcome to Velmora 2!</source>
        <translation>ברוכים הבאים
לתוכנת ולמורה&#160;2!</translation>
    </message>
    <message>
        <source>“Your congregation, in good order”</source>
        <translation>"הקהילה שלך, בסדר מופתי"</translation>
    </message>
    <message>
        <source>Written by the Velmora team</source>
        <translation>פותח על ידי צוות ולמורה</translation>
    </message>
    <message>
        <source>Contact us at:</source>
        <translation>ליצירת קשר:</translation>
    </message>
    <message>
        <source>Show this screen on program startup</source>
        <translation>הצגת מסך זה בהפעלת התוכנה</translation>
    </message>
    <message>
        <source>About Velmora 2</source>
        <translation>אודות ולמורה&#160;2</translation>
    </message>
</context>
<context>
    <name>CBackupsDlg</name>
    <message>
        <source>Backups &amp;folder:</source>
        <translation>&amp;תיקיית הגיבויים:</translation>
    </message>
    <message>
        <source>&amp;Available backups:</source>
        <translation>גיבויים &amp;קיימים:</translation>
    </message>
    <message>
        <source>&amp;Restore!</source>
        <translation>&amp;שחזור!</translation>
    </message>
    <message>
        <source>&amp;Backup now</source>
        <translation>&amp;גיבוי עכשיו</translation>
    </message>
    <message>
        <source>&amp;Delete backup</source>
        <translation>&amp;מחיקת גיבוי</translation>
    </message>
    <message>
        <source>Backup a&amp;utomatically</source>
        <translation>גיבוי &amp;אוטומטי</translation>
    </message>
    <message>
        <source>Every day</source>
        <translation>כל יום</translation>
    </message>
    <message>
        <source>Every week</source>
        <translation>כל שבוע</translation>
    </message>
    <message>
        <source>Every month</source>
        <translation>כל חודש</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>סגירה</translation>
    </message>
    <message>
        <source>Backups</source>
        <translation>גיבויים</translation>
    </message>
    <message>
        <source>Backups folder</source>
        <translation>תיקיית הגיבויים</translation>
    </message>
</context>
<context>
    <name>CPasswordSettingsDlg</name>
    <message>
        <source>Password protection: (Leave empty for none)</source>
        <translation>הגנה בסיסמה (אפשר להשאיר ריק):</translation>
    </message>
    <message>
        <source>&amp;Password:</source>
        <translation>&amp;סיסמה:</translation>
    </message>
    <message>
        <source>Password: (&amp;re-type)</source>
        <translation>&amp;אימות סיסמה:</translation>
    </message>
    <message>
        <source>Request password &amp;after</source>
        <translation>בקשת סיסמה &amp;לאחר</translation>
    </message>
    <message>
        <source>seconds of no-activity</source>
        <translation>שניות ללא פעילות</translation>
    </message>
    <message>
        <source>C&amp;urrent password:</source>
        <translation>סיסמה &amp;נוכחית:</translation>
    </message>
    <message>
        <source>0: the program does not lock while it is open, and a password is asked for only when it starts. Any other time: 60 to 86400 seconds (a day).</source>
        <translation>0: התוכנה אינה ננעלת בזמן שהיא פתוחה, והסיסמה נדרשת רק בהפעלתה. כל זמן אחר: 60 עד 86400 שניות (יממה).</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>אישור</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>סגירה</translation>
    </message>
    <message>
        <source>Password settings</source>
        <translation>הגדרות סיסמה</translation>
    </message>
</context>
<context>
    <name>CSettingsMainDlg</name>
    <message>
        <source>Save &amp;&amp; Close</source>
        <translation>שמירה וסגירה</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>ביטול</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>הגדרות</translation>
    </message>
    <message>
        <source>Settings pages</source>
        <translation>דפי ההגדרות</translation>
    </message>
</context>
<context>
    <name>CSettingsPageGeneral</name>
    <message>
        <source>Currency:</source>
        <translation>מטבע:</translation>
    </message>
    <message>
        <source>Gift</source>
        <translation>נדבה</translation>
    </message>
    <message>
        <source>Amount:</source>
        <translation>סכום:</translation>
    </message>
    <message>
        <source>Comment:</source>
        <translation>הערה:</translation>
    </message>
    <message>
        <source>Remind me to charge member fees</source>
        <translation>תזכורת לחיוב דמי חבר</translation>
    </message>
    <message>
        <source>Default filter year</source>
        <translation>תקופת ברירת מחדל בדוחות</translation>
    </message>
    <message>
        <source>Current civil year</source>
        <translation>השנה הלועזית הנוכחית</translation>
    </message>
    <message>
        <source>Current Hebrew year</source>
        <translation>השנה העברית הנוכחית</translation>
    </message>
    <message>
        <source>Short date format:</source>
        <translation>תבנית תאריך קצר:</translation>
    </message>
    <message>
        <source>Memorials of Adar in a leap year</source>
        <translation>אזכרות לנפטרי אדר בשנה מעוברת</translation>
    </message>
    <message>
        <source>Adar-A (Ashkenaz)</source>
        <translation>אדר א' (מנהג אשכנז)</translation>
    </message>
    <message>
        <source>Adar-B (Sefarad)</source>
        <translation>אדר ב' (מנהג ספרד)</translation>
    </message>
</context>
<context>
    <name>CSettingsPageInterface</name>
    <message>
        <source>Language:</source>
        <translation>שפה:</translation>
    </message>
    <message>
        <source>Synagogue title</source>
        <translation>כותרת בית הכנסת</translation>
    </message>
    <message>
        <source>As it is</source>
        <translation>השם בלבד</translation>
    </message>
    <message>
        <source>Synagogue ...</source>
        <translation>בית כנסת ...</translation>
    </message>
    <message>
        <source>... Synagogue</source>
        <translation>בית הכנסת ...</translation>
    </message>
    <message>
        <source>Seminary ...</source>
        <translation>בית מדרש ...</translation>
    </message>
    <message>
        <source>... Seminary</source>
        <translation>בית המדרש ...</translation>
    </message>
    <message>
        <source>Hide women from drop-down lists</source>
        <translation>הסתרת נשים ברשימות הבחירה</translation>
    </message>
    <message>
        <source>Reset all windows'/columns' sizes</source>
        <translation>איפוס גודל החלונות ורוחב העמודות</translation>
    </message>
</context>
<context>
    <name>CSettingsPageDb</name>
    <message>
        <source>Change the folder for the database...</source>
        <translation>שינוי תיקיית מסד הנתונים...</translation>
    </message>
    <message>
        <source>Open external database...</source>
        <translation>פתיחת קובץ נתונים אחר...</translation>
    </message>
    <message>
        <source> Database Maintenance </source>
        <translation> תחזוקת מסד הנתונים </translation>
    </message>
    <message>
        <source>It is recommended to do this at least once a month</source>
        <translation>מומלץ לבצע זאת לפחות פעם בחודש</translation>
    </message>
    <message>
        <source>Compact database...</source>
        <translation>דחיסת מסד הנתונים...</translation>
    </message>
    <message>
        <source>Set next receipt number...</source>
        <translation>קביעת מספר הקבלה הבאה...</translation>
    </message>
</context>
<context>
    <name>CSettingsPageVek</name>
    <message>
        <source>Daylight saving</source>
        <translation>שעון קיץ</translation>
    </message>
    <message>
        <source>No daylight-saving clock</source>
        <translation>ללא שעון קיץ</translation>
    </message>
    <message>
        <source>Daylight saving clock - 1 hour</source>
        <translation>שעון קיץ - שעה</translation>
    </message>
    <message>
        <source>Daylight saving clock - 2 hours</source>
        <translation>שעון קיץ - שעתיים</translation>
    </message>
    <message>
        <source>Daylight saving clock - 3 hours</source>
        <translation>שעון קיץ - 3 שעות</translation>
    </message>
    <message>
        <source>Time zone:</source>
        <translation>אזור זמן:</translation>
    </message>
    <message>
        <source>Israel / Abroad Yom Tov and Parasha</source>
        <translation>ימים טובים ופרשות: ארץ ישראל / חוץ לארץ</translation>
    </message>
    <message>
        <source>Combined</source>
        <translation>משולב</translation>
    </message>
    <message>
        <source>Israel only</source>
        <translation>ארץ ישראל בלבד</translation>
    </message>
    <message>
        <source>Abroad only</source>
        <translation>חוץ לארץ בלבד</translation>
    </message>
</context>
<context>
    <name>CSettingsPageEmail</name>
    <message>
        <source>E-mail address:</source>
        <translation>כתובת דואר אלקטרוני:</translation>
    </message>
    <message>
        <source>Display name:</source>
        <translation>שם לתצוגה:</translation>
    </message>
    <message>
        <source>User name:</source>
        <translation>שם משתמש:</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>סיסמה:</translation>
    </message>
    <message>
        <source>SMTP server:</source>
        <translation>שרת SMTP:</translation>
    </message>
    <message>
        <source>Port:</source>
        <translation>פורט:</translation>
    </message>
    <message>
        <source>Most addresses per mail:</source>
        <translation>מספר נמענים מרבי בהודעה:</translation>
    </message>
    <message>
        <source>Requires a secure connection</source>
        <translation>השרת דורש חיבור מאובטח</translation>
    </message>
</context>
<context>
    <name>CSettingsPageReports</name>
    <message>
        <source>Heading</source>
        <translation>כותרת</translation>
    </message>
    <message>
        <source>Font:</source>
        <translation>גופן:</translation>
    </message>
    <message>
        <source>Size:</source>
        <translation>גודל גופן:</translation>
    </message>
    <message>
        <source>pt</source>
        <translation>נק'</translation>
    </message>
    <message>
        <source>Bold</source>
        <translation>מודגש</translation>
    </message>
    <message>
        <source>Italic</source>
        <translation>נטוי</translation>
    </message>
    <message>
        <source>Underline</source>
        <translation>קו תחתון</translation>
    </message>
    <message>
        <source>Font colour:</source>
        <translation>צבע גופן:</translation>
    </message>
    <message>
        <source>Background:</source>
        <translation>צבע רקע:</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>שורה</translation>
    </message>
    <message>
        <source>Alternating line</source>
        <translation>שורה לסירוגין</translation>
    </message>
    <message>
        <source>Hide the software website address</source>
        <translation>הסתרת כתובת האתר של התוכנה</translation>
    </message>
    <message>
        <source>Page margins (mm)</source>
        <translation>שולי העמוד (מ"מ)</translation>
    </message>
    <message>
        <source>Left:</source>
        <translation>שמאל:</translation>
    </message>
    <message>
        <source>Top:</source>
        <translation>למעלה:</translation>
    </message>
    <message>
        <source>Right:</source>
        <translation>ימין:</translation>
    </message>
    <message>
        <source>Bottom:</source>
        <translation>למטה:</translation>
    </message>
</context>
<context>
    <name>CSynagogueDetailsDlg</name>
    <message>
        <source>&amp;Address:</source>
        <translation>&amp;כתובת:</translation>
    </message>
    <message>
        <source>Ass&amp;ociation number:</source>
        <translation>מספר &amp;עמותה:</translation>
    </message>
    <message>
        <source>Print logo in reports</source>
        <translation>הדפסת סמל בדוחות</translation>
    </message>
    <message>
        <source>Print logo in letters</source>
        <translation>הדפסת סמל במכתבים</translation>
    </message>
    <message>
        <source>Logo</source>
        <translation>סמל</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>אישור</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>ביטול</translation>
    </message>
    <message>
        <source>Synagogue's Details in printouts</source>
        <translation>פרטי בית הכנסת בתדפיסים</translation>
    </message>
    <message>
        <source>Synagogue's &amp;name:</source>
        <translation>&amp;שם בית הכנסת:</translation>
    </message>
</context>
<context>
    <name>CSeatsMappingDlg</name>
    <message>
        <source>Seats mapping</source>
        <translation>מפת מקומות</translation>
    </message>
    <message>
        <source>Double-Click or Right-Click on a seat in order to connect it to a member.</source>
        <translation>לחיצה כפולה או לחיצה ימנית על מקום מקשרת אותו למתפלל.</translation>
    </message>
    <message>
        <source>&amp;New...</source>
        <translation>&amp;חדש...</translation>
    </message>
    <message>
        <source>&amp;Load</source>
        <translation>&amp;פתיחה</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;שמירה</translation>
    </message>
    <message>
        <source>Save &amp;as...</source>
        <translation>שמירה &amp;בשם...</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;מחיקה</translation>
    </message>
    <message>
        <source>&amp;Rename</source>
        <translation>שי&amp;נוי שם</translation>
    </message>
    <message>
        <source>Numbers Only</source>
        <translation>מספרים בלבד</translation>
    </message>
    <message>
        <source>Add selected seats to a &amp;block</source>
        <translation>שיוך המקומות שנבחרו ל&amp;גוש</translation>
    </message>
    <message>
        <source>R&amp;eset block for selected seats</source>
        <translation>&amp;ביטול הגוש של המקומות שנבחרו</translation>
    </message>
    <message>
        <source>&amp;Force english letters (A-Z) for blocks</source>
        <translation>&amp;אותיות לועזיות (A-Z) לגושים</translation>
    </message>
    <message>
        <source>Re-&amp;Number all blocks</source>
        <translation>מ&amp;ספור מחדש של כל הגושים</translation>
    </message>
    <message>
        <source>with full names</source>
        <translation>עם שמות מלאים</translation>
    </message>
    <message>
        <source>with last names</source>
        <translation>עם שמות משפחה</translation>
    </message>
    <message>
        <source>with blocks and numbers</source>
        <translation>עם גושים ומספרים</translation>
    </message>
    <message>
        <source>taken seats</source>
        <translation>מקומות תפוסים</translation>
    </message>
    <message>
        <source>empty seats</source>
        <translation>מקומות פנויים</translation>
    </message>
    <message>
        <source>all seats</source>
        <translation>כל המקומות</translation>
    </message>
    <message>
        <source>Print seats &amp;map</source>
        <translation>הדפסת &amp;מפת המקומות</translation>
    </message>
    <message>
        <source>Print seats &amp;list</source>
        <translation>הדפסת &amp;רשימת המקומות</translation>
    </message>
    <message>
        <source>Print la&amp;bels</source>
        <translation>הדפסת מ&amp;דבקות</translation>
    </message>
    <message>
        <source>&amp;Halls</source>
        <translation>&amp;אולמות</translation>
    </message>
    <message>
        <source>&amp;Blocks</source>
        <translation>&amp;גושים</translation>
    </message>
    <message>
        <source>&amp;Print</source>
        <translation>ה&amp;דפסה</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;סגירה</translation>
    </message>
</context>
<context>
    <name>CSeatsMappingWnd</name>
    <message>
        <source>Seats map</source>
        <translation>מפת המקומות</translation>
    </message>
    <message>
        <source>Ctrl and the arrow keys move from seat to seat; Enter connects the selected seat to a member.</source>
        <translation>מעבר ממקום למקום: Ctrl עם מקשי החיצים; קישור המקום שנבחר למתפלל: Enter.</translation>
    </message>
    <message>
        <source>Row %1</source>
        <translation>שורה %1</translation>
    </message>
    <message>
        <source>block %1</source>
        <translation>גוש %1</translation>
    </message>
    <message>
        <source>seat %1</source>
        <translation>מקום %1</translation>
    </message>
    <message>
        <source>seat without a number</source>
        <translation>מקום ללא מספר</translation>
    </message>
    <message>
        <source>free</source>
        <translation>פנוי</translation>
    </message>
    <message>
        <source>member %1</source>
        <translation>מתפלל %1</translation>
    </message>
    <message>
        <source>Object without a name</source>
        <translation>פריט ללא שם</translation>
    </message>
</context>
<context>
    <name>CLoadMapDlg</name>
    <message>
        <source>Load hall</source>
        <translation>פתיחת אולם</translation>
    </message>
    <message>
        <source>Load...</source>
        <translation>פתיחה...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>ביטול</translation>
    </message>
</context>
<context>
    <name>CSeatsMappingConnectSeatDlg</name>
    <message>
        <source>Connect seat to member / name</source>
        <translation>קישור מקום למתפלל או לשם</translation>
    </message>
    <message>
        <source>Connect to member:</source>
        <translation>קישור למתפלל:</translation>
    </message>
    <message>
        <source>Member ID:</source>
        <translation>מס' מתפלל:</translation>
    </message>
    <message>
        <source>Last Name:</source>
        <translation>שם משפחה:</translation>
    </message>
    <message>
        <source>First Name:</source>
        <translation>שם פרטי:</translation>
    </message>
    <message>
        <source>Middle Name:</source>
        <translation>שם אמצעי:</translation>
    </message>
    <message>
        <source>Connect to name:</source>
        <translation>קישור לשם:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>אישור</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>ביטול</translation>
    </message>
    <message>
        <source>Find a member</source>
        <translation>חיפוש מתפלל</translation>
    </message>
</context>
<context>
    <name>CBookKeepingDlg</name>
    <message>
        <source>Bookkeeping</source>
        <translation>הנהלת חשבונות</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>חזרה</translation>
    </message>
    <message>
        <source>?</source>
        <translation>?</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>עזרה</translation>
    </message>
</context>
<context>
    <name>CPaymentMethodsDlg</name>
    <message>
        <source>Payment Methods</source>
        <translation>אמצעי תשלום</translation>
    </message>
    <message>
        <source>Payment method name:</source>
        <translation>שם אמצעי התשלום:</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>הוספה</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>עדכון</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>מחיקה</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>חזרה</translation>
    </message>
    <message>
        <source>These payment methods come in addition to cash, cheque, standing order, wire transfer, credit card and payment app.</source>
        <translation>אמצעי תשלום אלה נוספים על מזומן, המחאה, הוראת קבע, העברה בנקאית, כרטיס אשראי ואפליקציית תשלום.</translation>
    </message>
</context>
<context>
    <name>CDebtTypesDlg</name>
    <message>
        <source>Debt Types</source>
        <translation>סוגי חובות</translation>
    </message>
    <message>
        <source>Debt type name:</source>
        <translation>שם סוג החוב:</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>הוספה</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>עדכון</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>מחיקה</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>חזרה</translation>
    </message>
    <message>
        <source>Select defaults
for Aliyah types</source>
        <translation>ברירות מחדל
לסוגי עליות</translation>
    </message>
    <message>
        <source>These debt types come in addition to donation, member fees and other.</source>
        <translation>סוגי חובות אלה נוספים על תרומה, דמי חבר ואחר.</translation>
    </message>
</context>
<context>
    <name>CExpenseLookupDlg</name>
    <message>
        <source>Add</source>
        <translation>הוספה</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>עדכון</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>מחיקה</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>חזרה</translation>
    </message>
    <message>
        <source>?</source>
        <translation>?</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>עזרה</translation>
    </message>
</context>
<context>
    <name>CExpenseTypesDlg</name>
    <message>
        <source>Expense Types</source>
        <translation>סוגי הוצאות</translation>
    </message>
    <message>
        <source>Expense name:</source>
        <translation>שם סוג ההוצאה:</translation>
    </message>
</context>
<context>
    <name>CProvidersDlg</name>
    <message>
        <source>Providers</source>
        <translation>ספקים</translation>
    </message>
    <message>
        <source>Provider Name:</source>
        <translation>שם הספק:</translation>
    </message>
</context>
<context>
    <name>CBankAccountsDlg</name>
    <message>
        <source>Bank Accounts</source>
        <translation>חשבונות בנק</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>הוספה</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>עדכון</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>מחיקה</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>חזרה</translation>
    </message>
    <message>
        <source>?</source>
        <translation>?</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>עזרה</translation>
    </message>
</context>
<context>
    <name>CAddBankAccountDlg</name>
    <message>
        <source>Bank Account</source>
        <translation>חשבון בנק</translation>
    </message>
    <message>
        <source>Account name:</source>
        <translation>שם החשבון:</translation>
    </message>
    <message>
        <source>Bank name:</source>
        <translation>שם הבנק:</translation>
    </message>
    <message>
        <source>Bank Code:</source>
        <translation>קוד בנק:</translation>
    </message>
    <message>
        <source>Branch #:</source>
        <translation>מס' סניף:</translation>
    </message>
    <message>
        <source>Account #:</source>
        <translation>מס' חשבון:</translation>
    </message>
    <message>
        <source>Opening Balance:</source>
        <translation>יתרת פתיחה:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>אישור</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>ביטול</translation>
    </message>
</context>
<context>
    <name>CVEKDlg</name>
    <message>
        <source> Hebrew Date </source>
        <translation> תאריך עברי </translation>
    </message>
    <message>
        <source> Civil Date </source>
        <translation> תאריך לועזי </translation>
    </message>
    <message>
        <source>Perpetual Hebrew Calendar</source>
        <translation>לוח שנה עברי נצחי</translation>
    </message>
    <message>
        <source>&amp;Today</source>
        <translation>&amp;היום</translation>
    </message>
    <message>
        <source>&amp;Settings</source>
        <translation>ה&amp;גדרות</translation>
    </message>
    <message>
        <source>&amp;Reports</source>
        <translation>&amp;דוחות</translation>
    </message>
    <message>
        <source>&amp;Explanation</source>
        <translation>הס&amp;בר</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;סגירה</translation>
    </message>
    <message>
        <source>Gregorian Calendar</source>
        <translation>לוח גרגוריאני</translation>
    </message>
    <message>
        <source>Time Zone</source>
        <translation>אזור זמן</translation>
    </message>
    <message>
        <source>Daylight Saving Clock</source>
        <translation>שעון קיץ</translation>
    </message>
    <message>
        <source>Daylight Saving Clock Off</source>
        <translation>כיבוי שעון קיץ</translation>
    </message>
    <message>
        <source>Daylight Saving Clock On</source>
        <translation>הפעלת שעון קיץ</translation>
    </message>
    <message>
        <source>Daylight Saving: 1 Hour</source>
        <translation>שעון קיץ: שעה אחת</translation>
    </message>
    <message>
        <source>Daylight Saving: 2 Hours</source>
        <translation>שעון קיץ: שעתיים</translation>
    </message>
    <message>
        <source>Daylight Saving: 3 Hours</source>
        <translation>שעון קיץ: 3 שעות</translation>
    </message>
    <message>
        <source>Halachic times Settings</source>
        <translation>הגדרות זמני ההלכה</translation>
    </message>
    <message>
        <source>About...</source>
        <translation>אודות...</translation>
    </message>
    <message>
        <source>Daily Report</source>
        <translation>דוח יומי</translation>
    </message>
    <message>
        <source>Weekly Report</source>
        <translation>דוח שבועי</translation>
    </message>
    <message>
        <source>Monthly Report</source>
        <translation>דוח חודשי</translation>
    </message>
    <message>
        <source>Yearly Report</source>
        <translation>דוח שנתי</translation>
    </message>
    <message>
        <source>Yearly sunset timetable</source>
        <translation>לוח שקיעות שנתי</translation>
    </message>
    <message>
        <source>Yearly sunrise timetable</source>
        <translation>לוח זריחות שנתי</translation>
    </message>
    <message>
        <source>Yearly dawn timetable</source>
        <translation>לוח עלות השחר שנתי</translation>
    </message>
    <message>
        <source>Hebrew day</source>
        <translation>יום בתאריך העברי</translation>
    </message>
    <message>
        <source>Hebrew month</source>
        <translation>חודש בתאריך העברי</translation>
    </message>
    <message>
        <source>Hebrew year</source>
        <translation>שנה בתאריך העברי</translation>
    </message>
    <message>
        <source>Civil day</source>
        <translation>יום בתאריך הלועזי</translation>
    </message>
    <message>
        <source>Civil month</source>
        <translation>חודש בתאריך הלועזי</translation>
    </message>
    <message>
        <source>Civil year</source>
        <translation>שנה בתאריך הלועזי</translation>
    </message>
    <message>
        <source>Next Hebrew day</source>
        <translation>היום הבא בתאריך העברי</translation>
    </message>
    <message>
        <source>Previous Hebrew day</source>
        <translation>היום הקודם בתאריך העברי</translation>
    </message>
    <message>
        <source>Next Hebrew year</source>
        <translation>השנה הבאה בתאריך העברי</translation>
    </message>
    <message>
        <source>Previous Hebrew year</source>
        <translation>השנה הקודמת בתאריך העברי</translation>
    </message>
    <message>
        <source>Ten Hebrew years later</source>
        <translation>עשר שנים קדימה בתאריך העברי</translation>
    </message>
    <message>
        <source>Ten Hebrew years earlier</source>
        <translation>עשר שנים אחורה בתאריך העברי</translation>
    </message>
    <message>
        <source>Next civil day</source>
        <translation>היום הבא בתאריך הלועזי</translation>
    </message>
    <message>
        <source>Previous civil day</source>
        <translation>היום הקודם בתאריך הלועזי</translation>
    </message>
    <message>
        <source>Next civil year</source>
        <translation>השנה הבאה בתאריך הלועזי</translation>
    </message>
    <message>
        <source>Previous civil year</source>
        <translation>השנה הקודמת בתאריך הלועזי</translation>
    </message>
    <message>
        <source>Ten civil years later</source>
        <translation>עשר שנים קדימה בתאריך הלועזי</translation>
    </message>
    <message>
        <source>Ten civil years earlier</source>
        <translation>עשר שנים אחורה בתאריך הלועזי</translation>
    </message>
</context>
<context>
    <name>CVEKCalendar</name>
    <message>
        <source>Days of the month</source>
        <translation>ימי החודש</translation>
    </message>
    <message>
        <source>%1 %2 %3</source>
        <translation>%1 ב%2 %3</translation>
    </message>
    <message>
        <source>%1, %2, %3</source>
        <translation>יום %1, %2, %3</translation>
    </message>
</context>
<context>
    <name>CVEKTimesEventsDlg</name>
    <message>
        <source>Today's Events</source>
        <translation>אירועי היום</translation>
    </message>
    <message>
        <source>Times of the Day</source>
        <translation>זמני היום</translation>
    </message>
</context>
<context>
    <name>CVEKSettingsDlg</name>
    <message>
        <source>Times of day settings</source>
        <translation>הגדרות זמני היום</translation>
    </message>
    <message>
        <source>For those who are not familiar with the Halacha and the rules of the times,
it is not recommended to change these settings. In any doubt, ask the local rabbi.</source>
        <translation>שינוי הגדרות אלה דורש בקיאות בהלכות הזמנים,
ולכן לא מומלץ לשנותן בלי ידיעה. בכל ספק יש לשאול את רב המקום.</translation>
    </message>
    <message>
        <source>Calculate also the elevation (height) of the location</source>
        <translation>חישוב גם לפי גובה המקום</translation>
    </message>
    <message>
        <source>We have defined the height only for a small part of the locations. Most of the common calendars do not consider heights.
You have to verify with an authorized Rabbi before adding the height to the calculations.</source>
        <translation>הגובה מוגדר רק לחלק קטן מהמקומות. רוב הלוחות המקובלים אינם מתחשבים בגובה.
יש להתייעץ עם רב מוסמך לפני הוספת הגובה לחישובים.</translation>
    </message>
    <message>
        <source> Show the following times: </source>
        <translation> הצגת הזמנים הבאים: </translation>
    </message>
    <message>
        <source>Dawn (alot hashachar)</source>
        <translation>עלות השחר</translation>
    </message>
    <message>
        <source>Tallit and tefillin</source>
        <translation>זמן טלית ותפילין</translation>
    </message>
    <message>
        <source>Sunrise</source>
        <translation>הנץ החמה</translation>
    </message>
    <message>
        <source>Halachic hour (Maga)</source>
        <translation>שעה זמנית (מג"א)</translation>
    </message>
    <message>
        <source>Halachic hour (Gra)</source>
        <translation>שעה זמנית (גר"א)</translation>
    </message>
    <message>
        <source>End of Shema time (Maga)</source>
        <translation>סוף זמן קריאת שמע (מג"א)</translation>
    </message>
    <message>
        <source>End of Shema time (Gra)</source>
        <translation>סוף זמן קריאת שמע (גר"א)</translation>
    </message>
    <message>
        <source>End of Shacharit time (Maga)</source>
        <translation>סוף זמן תפילה (מג"א)</translation>
    </message>
    <message>
        <source>End of Shacharit time (Gra)</source>
        <translation>סוף זמן תפילה (גר"א)</translation>
    </message>
    <message>
        <source>Midday</source>
        <translation>חצות היום</translation>
    </message>
    <message>
        <source>Mincha Gedola (Maga)</source>
        <translation>מנחה גדולה (מג"א)</translation>
    </message>
    <message>
        <source>Mincha Gedola (Gra)</source>
        <translation>מנחה גדולה (גר"א)</translation>
    </message>
    <message>
        <source>Mincha Gedola (30 min)</source>
        <translation>מנחה גדולה (30 דקות)</translation>
    </message>
    <message>
        <source>Mincha Ketana (Maga)</source>
        <translation>מנחה קטנה (מג"א)</translation>
    </message>
    <message>
        <source>Mincha Ketana (Gra)</source>
        <translation>מנחה קטנה (גר"א)</translation>
    </message>
    <message>
        <source>Plag ha'Mincha (Maga)</source>
        <translation>פלג המנחה (מג"א)</translation>
    </message>
    <message>
        <source>Plag ha'Mincha (Gra)</source>
        <translation>פלג המנחה (גר"א)</translation>
    </message>
    <message>
        <source>Sunset</source>
        <translation>שקיעה</translation>
    </message>
    <message>
        <source>Nightfall (as the end of Shabbat, 8.5°)</source>
        <translation>צאת הכוכבים (רגיל, כמוצאי שבת, 8.5 מעלות)</translation>
    </message>
    <message>
        <source>Nightfall (Gra)</source>
        <translation>צאת הכוכבים (גר"א)</translation>
    </message>
    <message>
        <source>Nightfall (Rashaz)</source>
        <translation>צאת הכוכבים (רש"ז)</translation>
    </message>
    <message>
        <source>Nightfall (Rabbenu Tam)</source>
        <translation>צאת הכוכבים (ר"ת)</translation>
    </message>
    <message>
        <source>Walking a mil</source>
        <translation>שיעור מיל</translation>
    </message>
    <message>
        <source>18 min × 4 (72 min.)</source>
        <translation>18 דק' × 4 (72 דקות)</translation>
    </message>
    <message>
        <source>22.5 min × 4 (90 min.)</source>
        <translation>22.5 דק' × 4 (90 דקות)</translation>
    </message>
    <message>
        <source>24 min × 4 (120 min.)</source>
        <translation>24 דק' × 4 (120 דקות)</translation>
    </message>
    <message>
        <source> Dawn calculations </source>
        <translation> חישוב עלות השחר </translation>
    </message>
    <message>
        <source>Fixed minutes</source>
        <translation>דקות קבועות</translation>
    </message>
    <message>
        <source>Halachic minutes</source>
        <translation>דקות זמניות</translation>
    </message>
    <message>
        <source>Degrees (Sun's Angle)</source>
        <translation>מעלות (זווית השמש)</translation>
    </message>
    <message>
        <source> Tallit and tefillin </source>
        <translation> טלית ותפילין </translation>
    </message>
    <message>
        <source>40 minutes before sunrise</source>
        <translation>40 דקות לפני הנץ</translation>
    </message>
    <message>
        <source>52 minutes before sunrise</source>
        <translation>52 דקות לפני הנץ</translation>
    </message>
    <message>
        <source>60 minutes before sunrise</source>
        <translation>60 דקות לפני הנץ</translation>
    </message>
    <message>
        <source>11.5 degrees below the horizon</source>
        <translation>11.5 מעלות מתחת לאופק</translation>
    </message>
    <message>
        <source>11 degrees</source>
        <translation>11 מעלות</translation>
    </message>
    <message>
        <source>10.2 degrees</source>
        <translation>10.2 מעלות</translation>
    </message>
    <message>
        <source> Nightfall (Rabbenu Tam) </source>
        <translation> צאת הכוכבים - לפי רבנו תם</translation>
    </message>
    <message>
        <source>72 minutes</source>
        <translation>72 דקות</translation>
    </message>
    <message>
        <source>90 minutes</source>
        <translation>90 דקות</translation>
    </message>
    <message>
        <source>120 minutes</source>
        <translation>120 דקות</translation>
    </message>
    <message>
        <source>The Halacha (and so this program) does not take the height into account for nightfall, because it is irrelevant there.</source>
        <translation>ההלכה (וכך גם תוכנה זו) אינה מתחשבת בגובה בזמן צאת הכוכבים, כי אין לו נגיעה לזמן זה.</translation>
    </message>
    <message>
        <source>Defaults</source>
        <translation>ברירת מחדל</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>אישור</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>ביטול</translation>
    </message>
</context>
<context>
    <name>CVEKDetails</name>
    <message>
        <source>Details about the perpetual Hebrew calendar</source>
        <translation>פרטים על לוח השנה העברי הנצחי</translation>
    </message>
    <message>
        <source>The calendar calculates the dates according to all of the rules of the Hebrew, Julian, and Gregorian calendars.
On 24/10/1582 Pope Gregory the 13th reformed the calendar: the Gregorian calendar was made, and the number of leap days was reduced.</source>
        <translation>הלוח מחשב את התאריכים לפי כל כללי הלוח העברי, היוליאני והגרגוריאני.
ב-24/10/1582 תיקן האפיפיור גרגוריוס ה-13 את הלוח: נוצר הלוח הגרגוריאני, ומספר ימי העיבור (29 בפברואר) הוקטן.</translation>
    </message>
    <message>
        <source>The Julian calendar ends on 04/10/1582, and the Gregorian calendar starts on 15/10/1582.</source>
        <translation>הלוח היוליאני מסתיים ב-04/10/1582, והלוח הגרגוריאני מתחיל ב-15/10/1582.</translation>
    </message>
    <message>
        <source>The Hebrew Halachic times are calculated astronomically (!), most accurate,
and are taking into account the sun's refraction phenomena.</source>
        <translation>זמני ההלכה מחושבים באופן אסטרונומי (!), בדיוק רב,
ובהתחשבות בשבירת אור השמש באטמוספרה (רפרקציה).</translation>
    </message>
    <message>
        <source>For cities in Israel, Israel's refraction average is used, and outside Israel, the world's refraction average.</source>
        <translation>לערים בישראל משמש ממוצע השבירה של ישראל, ולמקומות בחוץ לארץ - ממוצע השבירה העולמי.</translation>
    </message>
    <message>
        <source>Apart from the refraction, no averages are used in the astronomical calculations.
Every calculation uses the astronomical formulas, as accurately as they allow.</source>
        <translation>מלבד השבירה, אין שימוש ב'ממוצעים' בחישובים האסטרונומיים.
כל החישובים מדויקים ככל האפשר, לפי הנוסחאות האסטרונומיות.</translation>
    </message>
    <message>
        <source>(The refraction is an average, because it depends on the weather, atmosphere density and more variables)</source>
        <translation>(השבירה היא ממוצע, כי היא תלויה במזג האוויר, בצפיפות האטמוספרה ובגורמים נוספים)</translation>
    </message>
    <message>
        <source>In most of the common calendars today, there's no consideration of the elevation (height) of the location, and all of the calculations are traditionally made for the sea-level.</source>
        <translation>ברוב הלוחות המקובלים כיום אין התחשבות בגובה המקום, וכל החישובים נעשים כמקובל לגובה פני הים. לוח זה מתחשב בגובה המקום כאשר הדבר נבחר בהגדרות (אין זו ברירת המחדל).</translation>
    </message>
    <message>
        <source>This calendar offers most of the customs, and more.
Because the rules of the halachic times are complex,
one must consult the local rabbinate before changing any of the calendar's settings.</source>
        <translation>רוב המנהגים, ואף יותר מכך, מובאים בלוח זה.
בשל מורכבות כללי זמני ההלכה,
יש להתייעץ עם הרבנות המוסמכת במקום לפני כל שינוי בהגדרות הלוח.</translation>
    </message>
    <message>
        <source>Any questions and doubts must be clarified with the local authorized Rabbinate.</source>
        <translation>כל שאלה וספק יש לברר עם הרבנות המוסמכת במקום.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>אישור</translation>
    </message>
</context>
<context>
    <name>CPreSufCollDlg</name>
    <message>
        <source>Update Prefixes &amp; Suffixes for ALL members</source>
        <translation>עדכון תארים לפני השם ואחריו לכל המתפללים</translation>
    </message>
    <message>
        <source>Prefix:</source>
        <translation>תואר לפני השם:</translation>
    </message>
    <message>
        <source>Suffix:</source>
        <translation>תואר אחרי השם:</translation>
    </message>
    <message>
        <source>Update Males</source>
        <translation>עדכון גברים</translation>
    </message>
    <message>
        <source>Update Females</source>
        <translation>עדכון נשים</translation>
    </message>
    <message>
        <source>Ignore Deceased</source>
        <translation>דילוג על נפטרים</translation>
    </message>
    <message>
        <source>Ignore members which already have prefix/suffix</source>
        <translation>דילוג על מתפללים שכבר יש להם תואר</translation>
    </message>
    <message>
        <source>Update only age</source>
        <translation>עדכון רק מגיל</translation>
    </message>
    <message>
        <source>and above</source>
        <translation>ומעלה</translation>
    </message>
    <message>
        <source>Update!</source>
        <translation>עדכון</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>ביטול</translation>
    </message>
</context>
<context>
    <name>CQueueCollUpdateDlg</name>
    <message>
        <source>Update queues for ALL members</source>
        <translation>עדכון תורים לכל המתפללים</translation>
    </message>
    <message>
        <source>Update Males</source>
        <translation>עדכון גברים</translation>
    </message>
    <message>
        <source>Update Females</source>
        <translation>עדכון נשים</translation>
    </message>
    <message>
        <source>Ignore Deceased</source>
        <translation>דילוג על נפטרים</translation>
    </message>
    <message>
        <source>Ignore members which already have queues</source>
        <translation>דילוג על מתפללים שכבר יש להם תורים</translation>
    </message>
    <message>
        <source>Update only age</source>
        <translation>עדכון רק מגיל</translation>
    </message>
    <message>
        <source>and above</source>
        <translation>ומעלה</translation>
    </message>
    <message>
        <source>Update!</source>
        <translation>עדכון</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>ביטול</translation>
    </message>
</context>
<context>
    <name>CQueueTypesDlg</name>
    <message>
        <source>Queue types</source>
        <translation>סוגי תורים</translation>
    </message>
    <message>
        <source>Queue name:</source>
        <translation>שם התור:</translation>
    </message>
    <message>
        <source>Associate with the following Aliyot:</source>
        <translation>שיוך לעליות הבאות:</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>הוספה</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>עדכון</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>מחיקה</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>חזרה</translation>
    </message>
</context>
<context>
    <name>CMemberFeesDlg</name>
    <message>
        <source>Member fees settings</source>
        <translation>הגדרות דמי חבר</translation>
    </message>
    <message>
        <source>Fee name:</source>
        <translation>שם דמי החבר:</translation>
    </message>
    <message>
        <source>Amount:</source>
        <translation>סכום:</translation>
    </message>
    <message>
        <source>Save as debt of type:</source>
        <translation>רישום כחוב מסוג:</translation>
    </message>
    <message>
        <source>Remind me to charge this fee</source>
        <translation>תזכורת לחיוב דמי חבר אלה</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>יום</translation>
    </message>
    <message>
        <source>Month</source>
        <translation>חודש</translation>
    </message>
    <message>
        <source>Align to civil date</source>
        <translation>לפי תאריך לועזי</translation>
    </message>
    <message>
        <source>Align to Hebrew date</source>
        <translation>לפי תאריך עברי</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>הוספה</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>עדכון</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>מחיקה</translation>
    </message>
    <message>
        <source>Save &amp;&amp; Close</source>
        <translation>שמירה וסגירה</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>ביטול</translation>
    </message>
    <message>
        <source>Choose a date</source>
        <translation>בחירת תאריך</translation>
    </message>
</context>
<context>
    <name>CChargeFeesDlg</name>
    <message>
        <source>Charge member fees</source>
        <translation>חיוב דמי חבר</translation>
    </message>
    <message>
        <source>Last charge:</source>
        <translation>החיוב האחרון:</translation>
    </message>
    <message>
        <source>Charge by rate</source>
        <translation>חיוב לפי התעריף</translation>
    </message>
    <message>
        <source>Charge by constant amount:</source>
        <translation>חיוב בסכום קבוע:</translation>
    </message>
    <message>
        <source>Assign to fee:</source>
        <translation>שיוך לדמי החבר:</translation>
    </message>
    <message>
        <source>Charge all</source>
        <translation>חיוב הכול</translation>
    </message>
    <message>
        <source>Delete last charge</source>
        <translation>מחיקת החיוב האחרון</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>חזרה</translation>
    </message>
</context>
<context>
    <name>CSelectFeesDlg</name>
    <message>
        <source>Select multiple member fees</source>
        <translation>בחירת כמה דמי חבר</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>אישור</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>ביטול</translation>
    </message>
</context>
<context>
    <name>CSeatsLabelsDlg</name>
    <message>
        <source>Seat labels printing</source>
        <translation>הדפסת מדבקות למקומות</translation>
    </message>
    <message>
        <source>Page left margin:</source>
        <translation>שוליים שמאליים בעמוד:</translation>
    </message>
    <message>
        <source>Page top margin:</source>
        <translation>שוליים עליונים בעמוד:</translation>
    </message>
    <message>
        <source>Page right margin:</source>
        <translation>שוליים ימניים בעמוד:</translation>
    </message>
    <message>
        <source>Page bottom margin:</source>
        <translation>שוליים תחתונים בעמוד:</translation>
    </message>
    <message>
        <source>Label width:</source>
        <translation>רוחב מדבקה:</translation>
    </message>
    <message>
        <source>Label height:</source>
        <translation>גובה מדבקה:</translation>
    </message>
    <message>
        <source>Label left margin:</source>
        <translation>שוליים שמאליים במדבקה:</translation>
    </message>
    <message>
        <source>Label top margin:</source>
        <translation>שוליים עליונים במדבקה:</translation>
    </message>
    <message>
        <source>Label right margin:</source>
        <translation>שוליים ימניים במדבקה:</translation>
    </message>
    <message>
        <source>Label bottom margin:</source>
        <translation>שוליים תחתונים במדבקה:</translation>
    </message>
    <message>
        <source>cm</source>
        <translation>ס"מ</translation>
    </message>
    <message>
        <source>mm</source>
        <translation>מ"מ</translation>
    </message>
    <message>
        <source>Font:</source>
        <translation>גופן:</translation>
    </message>
    <message>
        <source>Font size:</source>
        <translation>גודל גופן:</translation>
    </message>
    <message>
        <source>Font colour:</source>
        <translation>צבע גופן:</translation>
    </message>
    <message>
        <source>Bold</source>
        <translation>מודגש</translation>
    </message>
    <message>
        <source>Italic</source>
        <translation>נטוי</translation>
    </message>
    <message>
        <source>Underline</source>
        <translation>קו תחתון</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>שם</translation>
    </message>
    <message>
        <source>Lines</source>
        <translation>שורות</translation>
    </message>
    <message>
        <source>Last name - First name</source>
        <translation>שם משפחה - שם פרטי</translation>
    </message>
    <message>
        <source>First name - Last name</source>
        <translation>שם פרטי - שם משפחה</translation>
    </message>
    <message>
        <source>Last name</source>
        <translation>שם משפחה</translation>
    </message>
    <message>
        <source>First name</source>
        <translation>שם פרטי</translation>
    </message>
    <message>
        <source>Print in one line</source>
        <translation>הדפסה בשורה אחת</translation>
    </message>
    <message>
        <source>Print in two lines</source>
        <translation>הדפסה בשתי שורות</translation>
    </message>
    <message>
        <source>OK keeps these settings. To print the labels, press &quot;Preview&quot; and print from there.</source>
        <translation>&quot;אישור&quot; שומר את ההגדרות. להדפסת המדבקות יש ללחוץ על &quot;תצוגה לפני הדפסה&quot; ולהדפיס משם.</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>תצוגה לפני הדפסה</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>אישור</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>ביטול</translation>
    </message>
</context>
<context>
    <name>CWeeksEventsDlg</name>
    <message>
        <source>Week&apos;s Events</source>
        <translation>אירועי השבוע</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>הקודם</translation>
    </message>
    <message>
        <source>Date:</source>
        <translation>תאריך:</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>הבא</translation>
    </message>
    <message>
        <source>Choose a date</source>
        <translation>בחירת תאריך</translation>
    </message>
    <message>
        <source>Parasha:</source>
        <translation>פרשה:</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>הדפסה</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>עזרה</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>שמירה</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>מחיקה</translation>
    </message>
    <message>
        <source>Today</source>
        <translation>היום</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>סגירה</translation>
    </message>
</context>
<context>
    <name>CWeeksEventsChild0</name>
    <message>
        <source>Mincha Gedola before Shabbat:</source>
        <translation>מנחה גדולה בערב שבת:</translation>
    </message>
    <message>
        <source>Mincha and Kabbalat Shabbat:</source>
        <translation>מנחה וקבלת שבת:</translation>
    </message>
    <message>
        <source>Shacharit 1st Minyan:</source>
        <translation>שחרית מניין ראשון:</translation>
    </message>
    <message>
        <source>Shacharit 2nd Minyan:</source>
        <translation>שחרית מניין שני:</translation>
    </message>
    <message>
        <source>Mincha 1st Minyan:</source>
        <translation>מנחה מניין ראשון:</translation>
    </message>
    <message>
        <source>Mincha 2nd Minyan:</source>
        <translation>מנחה מניין שני:</translation>
    </message>
    <message>
        <source>Mincha 3rd Minyan:</source>
        <translation>מנחה מניין שלישי:</translation>
    </message>
    <message>
        <source>Arvit Motzaei Shabbat:</source>
        <translation>ערבית במוצאי שבת:</translation>
    </message>
    <message>
        <source>Minutes from candle lighting</source>
        <translation>דקות מהדלקת נרות</translation>
    </message>
    <message>
        <source>Minutes from sunrise</source>
        <translation>דקות מהנץ החמה</translation>
    </message>
    <message>
        <source>Minutes from sunset</source>
        <translation>דקות מהשקיעה</translation>
    </message>
    <message>
        <source>Minutes from end of Shabbat</source>
        <translation>דקות מצאת השבת</translation>
    </message>
    <message>
        <source>Torah reading:</source>
        <translation>קריאה בתורה:</translation>
    </message>
    <message>
        <source>Chazan Arvit:</source>
        <translation>שליח ציבור ערבית:</translation>
    </message>
    <message>
        <source>Chazan Shacharit:</source>
        <translation>שליח ציבור שחרית:</translation>
    </message>
    <message>
        <source>Chazan Musaf:</source>
        <translation>שליח ציבור מוסף:</translation>
    </message>
    <message>
        <source>Seudah Shlishit:</source>
        <translation>סעודה שלישית:</translation>
    </message>
    <message>
        <source>Dvar Torah:</source>
        <translation>דבר תורה:</translation>
    </message>
    <message>
        <source>Chazan Mincha:</source>
        <translation>שליח ציבור מנחה:</translation>
    </message>
    <message>
        <source>Chazan Neila:</source>
        <translation>שליח ציבור נעילה:</translation>
    </message>
    <message>
        <source>Additional Event:</source>
        <translation>אירוע נוסף:</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>שעה</translation>
    </message>
</context>
<context>
    <name>CWeeksEventsChild1</name>
    <message>
        <source>Shacharit 1st Minyan:</source>
        <translation>שחרית מניין ראשון:</translation>
    </message>
    <message>
        <source>Shacharit 2nd Minyan:</source>
        <translation>שחרית מניין שני:</translation>
    </message>
    <message>
        <source>Shacharit 3rd Minyan:</source>
        <translation>שחרית מניין שלישי:</translation>
    </message>
    <message>
        <source>Mincha 1st Minyan:</source>
        <translation>מנחה מניין ראשון:</translation>
    </message>
    <message>
        <source>Mincha 2nd Minyan:</source>
        <translation>מנחה מניין שני:</translation>
    </message>
    <message>
        <source>Mincha 3rd Minyan:</source>
        <translation>מנחה מניין שלישי:</translation>
    </message>
    <message>
        <source>Arvit 1st Minyan:</source>
        <translation>ערבית מניין ראשון:</translation>
    </message>
    <message>
        <source>Arvit 2nd Minyan:</source>
        <translation>ערבית מניין שני:</translation>
    </message>
    <message>
        <source>Arvit 3rd Minyan:</source>
        <translation>ערבית מניין שלישי:</translation>
    </message>
    <message>
        <source>Additional Event:</source>
        <translation>אירוע נוסף:</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>שעה</translation>
    </message>
</context>
<context>
    <name>CWeeksEventsChild2</name>
    <message>
        <source>Event 1:</source>
        <translation>אירוע 1:</translation>
    </message>
    <message>
        <source>Event 2:</source>
        <translation>אירוע 2:</translation>
    </message>
    <message>
        <source>Event 3:</source>
        <translation>אירוע 3:</translation>
    </message>
    <message>
        <source>Event 4:</source>
        <translation>אירוע 4:</translation>
    </message>
    <message>
        <source>Event 5:</source>
        <translation>אירוע 5:</translation>
    </message>
    <message>
        <source>Event 6:</source>
        <translation>אירוע 6:</translation>
    </message>
    <message>
        <source>Event 7:</source>
        <translation>אירוע 7:</translation>
    </message>
    <message>
        <source>Event 8:</source>
        <translation>אירוע 8:</translation>
    </message>
    <message>
        <source>Event 9:</source>
        <translation>אירוע 9:</translation>
    </message>
    <message>
        <source>Event 10:</source>
        <translation>אירוע 10:</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>שעה</translation>
    </message>
</context>
<context>
    <name>CVEKLocationDlg</name>
    <message>
        <source>Locations settings</source>
        <translation>הגדרות מקום</translation>
    </message>
    <message>
        <source>Hebrew name:</source>
        <translation>שם בעברית:</translation>
    </message>
    <message>
        <source>English name:</source>
        <translation>שם באנגלית:</translation>
    </message>
    <message>
        <source>Latitude (north +):</source>
        <translation>קו רוחב (צפון +):</translation>
    </message>
    <message>
        <source>Longitude (east +):</source>
        <translation>קו אורך (מזרח +):</translation>
    </message>
    <message>
        <source>Height (metres):</source>
        <translation>גובה (מטרים):</translation>
    </message>
    <message>
        <source>Time zone (hours, minutes):</source>
        <translation>אזור זמן (שעות, דקות):</translation>
    </message>
    <message>
        <source>Candle lighting (minutes before sunset):</source>
        <translation>הדלקת נרות (דקות לפני השקיעה):</translation>
    </message>
    <message>
        <source>Use Israel's average refraction</source>
        <translation>שימוש בשבירת האור הממוצעת בארץ ישראל</translation>
    </message>
    <message>
        <source>Use world's average refraction</source>
        <translation>שימוש בשבירת האור הממוצעת בעולם</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>אישור</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>ביטול</translation>
    </message>
    <message>
        <source>Latitude, degrees</source>
        <translation>קו רוחב, מעלות</translation>
    </message>
    <message>
        <source>Latitude, minutes</source>
        <translation>קו רוחב, דקות</translation>
    </message>
    <message>
        <source>Latitude, seconds</source>
        <translation>קו רוחב, שניות</translation>
    </message>
    <message>
        <source>Longitude, degrees</source>
        <translation>קו אורך, מעלות</translation>
    </message>
    <message>
        <source>Longitude, minutes</source>
        <translation>קו אורך, דקות</translation>
    </message>
    <message>
        <source>Longitude, seconds</source>
        <translation>קו אורך, שניות</translation>
    </message>
    <message>
        <source>Time zone, hours</source>
        <translation>אזור זמן, שעות</translation>
    </message>
    <message>
        <source>Time zone, minutes</source>
        <translation>אזור זמן, דקות</translation>
    </message>
</context>
<context>
    <name>CVEKTimeZonesDlg</name>
    <message>
        <source>Choose Time-Zone</source>
        <translation>בחירת מקום ואזור זמן</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>הוספה</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>עדכון</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>מחיקה</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>אישור</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>ביטול</translation>
    </message>
</context>
<context>
    <name>CVEKReportMonthlyDlg</name>
    <message>
        <source>Print monthly report</source>
        <translation>הדפסת דוח חודשי</translation>
    </message>
    <message>
        <source>Pick HEBREW month range to print tables:</source>
        <translation>יש לבחור טווח של חודשים עבריים להדפסה:</translation>
    </message>
    <message>
        <source>From - month:</source>
        <translation>מחודש:</translation>
    </message>
    <message>
        <source>Year:</source>
        <translation>שנה:</translation>
    </message>
    <message>
        <source>To - month:</source>
        <translation>עד חודש:</translation>
    </message>
    <message>
        <source>From - next year</source>
        <translation>מחודש - שנה קדימה</translation>
    </message>
    <message>
        <source>From - previous year</source>
        <translation>מחודש - שנה אחורה</translation>
    </message>
    <message>
        <source>From - ten years later</source>
        <translation>מחודש - עשר שנים קדימה</translation>
    </message>
    <message>
        <source>From - ten years earlier</source>
        <translation>מחודש - עשר שנים אחורה</translation>
    </message>
    <message>
        <source>To - next year</source>
        <translation>עד חודש - שנה קדימה</translation>
    </message>
    <message>
        <source>To - previous year</source>
        <translation>עד חודש - שנה אחורה</translation>
    </message>
    <message>
        <source>To - ten years later</source>
        <translation>עד חודש - עשר שנים קדימה</translation>
    </message>
    <message>
        <source>To - ten years earlier</source>
        <translation>עד חודש - עשר שנים אחורה</translation>
    </message>
    <message>
        <source>Half page (two per page)</source>
        <translation>חצי עמוד (שני חודשים בעמוד)</translation>
    </message>
    <message>
        <source>Full page (one per page)</source>
        <translation>עמוד מלא (חודש אחד בעמוד)</translation>
    </message>
    <message>
        <source>Print the following times:</source>
        <translation>הדפסת הזמנים הבאים:</translation>
    </message>
    <message>
        <source>Sunrise</source>
        <translation>הנץ החמה</translation>
    </message>
    <message>
        <source>Sunset</source>
        <translation>שקיעה</translation>
    </message>
    <message>
        <source>Candles / End of Shabbat</source>
        <translation>הדלקת נרות / צאת השבת</translation>
    </message>
    <message>
        <source>Tallit and tefillin</source>
        <translation>טלית ותפילין</translation>
    </message>
    <message>
        <source>Plag ha'Mincha (Gra)</source>
        <translation>פלג המנחה (גר"א)</translation>
    </message>
    <message>
        <source>Plag ha'Mincha (Maga)</source>
        <translation>פלג המנחה (מג"א)</translation>
    </message>
    <message>
        <source>Print Preview</source>
        <translation>תצוגה לפני הדפסה</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>סגירה</translation>
    </message>
</context>
<context>
    <name>CSearchMemberDlg</name>
    <message>
        <source>Find a member</source>
        <translation>חיפוש מתפלל</translation>
    </message>
    <message>
        <source>Members found</source>
        <translation>המתפללים שנמצאו</translation>
    </message>
    <message>
        <source>Look for:</source>
        <translation>חיפוש:</translation>
    </message>
    <message>
        <source>Show All</source>
        <translation>הצגת כולם</translation>
    </message>
    <message>
        <source>Show Men</source>
        <translation>הצגת גברים</translation>
    </message>
    <message>
        <source>Show Women</source>
        <translation>הצגת נשים</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>הוספה</translation>
    </message>
    <message>
        <source>Choose</source>
        <translation>בחירה</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>חזרה</translation>
    </message>
</context>
<context>
    <name>CMembersDlg</name>
    <message>
        <source>Add/Update Members</source>
        <translation>הוספה ועדכון של מתפללים</translation>
    </message>
    <message>
        <source>Personal details</source>
        <translation>פרטים אישיים</translation>
    </message>
    <message>
        <source>Prefix:</source>
        <translation>תואר לפני השם:</translation>
    </message>
    <message>
        <source>Last name:</source>
        <translation>שם משפחה:</translation>
    </message>
    <message>
        <source>First name:</source>
        <translation>שם פרטי:</translation>
    </message>
    <message>
        <source>Middle name:</source>
        <translation>שם אמצעי:</translation>
    </message>
    <message>
        <source>Suffix:</source>
        <translation>תואר אחרי השם:</translation>
    </message>
    <message>
        <source>ID number:</source>
        <translation>מספר זהות:</translation>
    </message>
    <message>
        <source>Phone:</source>
        <translation>טלפון:</translation>
    </message>
    <message>
        <source>Cellphone:</source>
        <translation>טלפון נייד:</translation>
    </message>
    <message>
        <source>E-mail:</source>
        <translation>דואר אלקטרוני:</translation>
    </message>
    <message>
        <source>Status:</source>
        <translation>ייחוס:</translation>
    </message>
    <message>
        <source>Male</source>
        <translation>זכר</translation>
    </message>
    <message>
        <source>Female</source>
        <translation>נקבה</translation>
    </message>
    <message>
        <source>Married</source>
        <translation>נשוי/אה</translation>
    </message>
    <message>
        <source>Member child status</source>
        <translation>ילד/ה של מתפלל</translation>
    </message>
    <message>
        <source>Deceased</source>
        <translation>נפטר/ה</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>כתובת</translation>
    </message>
    <message>
        <source>Address:</source>
        <translation>כתובת:</translation>
    </message>
    <message>
        <source>City:</source>
        <translation>עיר:</translation>
    </message>
    <message>
        <source>Zip code:</source>
        <translation>מיקוד:</translation>
    </message>
    <message>
        <source>State:</source>
        <translation>מחוז:</translation>
    </message>
    <message>
        <source>Country:</source>
        <translation>ארץ:</translation>
    </message>
    <message>
        <source>Comment:</source>
        <translation>הערה:</translation>
    </message>
    <message>
        <source>Dates</source>
        <translation>תאריכים</translation>
    </message>
    <message>
        <source>Birth date:</source>
        <translation>תאריך לידה:</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>After sunset</source>
        <translation>אחרי השקיעה</translation>
    </message>
    <message>
        <source>Bar/Bat mitzvah:</source>
        <translation>בר/בת מצווה:</translation>
    </message>
    <message>
        <source>Weekly reading:</source>
        <translation>פרשת בר/בת המצווה:</translation>
    </message>
    <message>
        <source>Wedding date:</source>
        <translation>תאריך נישואין:</translation>
    </message>
    <message>
        <source>Relatives</source>
        <translation>בני משפחה</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>שם</translation>
    </message>
    <message>
        <source>#</source>
        <translation>מס'</translation>
    </message>
    <message>
        <source>Guest of:</source>
        <translation>אורח של:</translation>
    </message>
    <message>
        <source>Father:</source>
        <translation>אב:</translation>
    </message>
    <message>
        <source>Mother:</source>
        <translation>אם:</translation>
    </message>
    <message>
        <source>Spouse:</source>
        <translation>בן/בת זוג:</translation>
    </message>
    <message>
        <source>Spouse's father:</source>
        <translation>אבי בן/בת הזוג:</translation>
    </message>
    <message>
        <source>Spouse's mother:</source>
        <translation>אם בן/בת הזוג:</translation>
    </message>
    <message>
        <source>Spouse's birth date:</source>
        <translation>תאריך לידה של בן/בת הזוג:</translation>
    </message>
    <message>
        <source>Picture</source>
        <translation>תמונה</translation>
    </message>
    <message>
        <source>Load...</source>
        <translation>טעינה...</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>הסרה</translation>
    </message>
    <message>
        <source>Member fees</source>
        <translation>דמי חבר</translation>
    </message>
    <message>
        <source>Queues</source>
        <translation>תורים</translation>
    </message>
    <message>
        <source>Member ID:</source>
        <translation>מס' מתפלל:</translation>
    </message>
    <message>
        <source>Browse by:</source>
        <translation>דפדוף לפי:</translation>
    </message>
    <message>
        <source>Member ID</source>
        <translation>מס' מתפלל</translation>
    </message>
    <message>
        <source>Last name</source>
        <translation>שם משפחה</translation>
    </message>
    <message>
        <source>First name</source>
        <translation>שם פרטי</translation>
    </message>
    <message>
        <source>Search...</source>
        <translation>חיפוש...</translation>
    </message>
    <message>
        <source>&lt; Back</source>
        <translation>הקודם</translation>
    </message>
    <message>
        <source>Forward &gt;</source>
        <translation>הבא</translation>
    </message>
    <message>
        <source>New</source>
        <translation>חדש</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>שמירה</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>מחיקה</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>סגירה</translation>
    </message>
    <message>
        <source>Fee definitions...</source>
        <translation>הגדרת דמי חבר...</translation>
    </message>
    <message>
        <source>Chiyuvim and Personal Preferences</source>
        <translation>חיובים והעדפות אישיות...</translation>
    </message>
    <message>
        <source>Collective Pre/Suf Update</source>
        <translation>עדכון תארים לכולם...</translation>
    </message>
    <message>
        <source>Associate queues in bulk</source>
        <translation>שיוך תורים לכולם...</translation>
    </message>
    <message>
        <source>Find a member</source>
        <translation>חיפוש מתפלל</translation>
    </message>
    <message>
        <source>Add a new member</source>
        <translation>הוספת מתפלל חדש</translation>
    </message>
    <message>
        <source>Children list / Add</source>
        <translation>רשימת ילדים והוספה...</translation>
    </message>
    <message>
        <source>Copy details to unmarried children</source>
        <translation>העתקת פרטים לילדים שאינם נשואים</translation>
    </message>
    <message>
        <source>Choose a date</source>
        <translation>בחירת תאריך</translation>
    </message>
    <message>
        <source>Open the host&apos;s details</source>
        <translation>פתיחת פרטי המארח</translation>
    </message>
    <message>
        <source>Open the father&apos;s details</source>
        <translation>פתיחת פרטי האב</translation>
    </message>
    <message>
        <source>Open the mother&apos;s details</source>
        <translation>פתיחת פרטי האם</translation>
    </message>
    <message>
        <source>Open the spouse&apos;s details</source>
        <translation>פתיחת פרטי בן/בת הזוג</translation>
    </message>
    <message>
        <source>Hebrew date</source>
        <translation>תאריך עברי</translation>
    </message>
    <message>
        <source>Street address</source>
        <translation>כתובת רחוב</translation>
    </message>
</context>
<context>
    <name>CAddRelativeDlg</name>
    <message>
        <source>Add Relative</source>
        <translation>הוספת קרוב משפחה</translation>
    </message>
    <message>
        <source>Last Name:</source>
        <translation>שם משפחה:</translation>
    </message>
    <message>
        <source>First Name:</source>
        <translation>שם פרטי:</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>הוספה</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>חזרה</translation>
    </message>
</context>
<context>
    <name>CChildrenDlg</name>
    <message>
        <source>Children list</source>
        <translation>רשימת ילדים</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>הוספה</translation>
    </message>
    <message>
        <source>Add from list...</source>
        <translation>הוספה מהרשימה...</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>הסרה</translation>
    </message>
    <message>
        <source>Go to...</source>
        <translation>מעבר לילד...</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>חזרה</translation>
    </message>
    <message>
        <source>New child&apos;s first name</source>
        <translation>שם פרטי של ילד חדש</translation>
    </message>
</context>
<context>
    <name>CMembersIndexDlg</name>
    <message>
        <source>Members Index</source>
        <translation>אלפון חברים</translation>
    </message>
    <message>
        <source>Look for:</source>
        <translation>חיפוש:</translation>
    </message>
    <message>
        <source>Male</source>
        <translation>גברים</translation>
    </message>
    <message>
        <source>Female</source>
        <translation>נשים</translation>
    </message>
    <message>
        <source>Married</source>
        <translation>נשואים</translation>
    </message>
    <message>
        <source>Unmarried</source>
        <translation>לא נשואים</translation>
    </message>
    <message>
        <source>Hide Deceased</source>
        <translation>הסתרת נפטרים</translation>
    </message>
    <message>
        <source>Show Hebrew Date</source>
        <translation>הצגת תאריך עברי</translation>
    </message>
    <message>
        <source>Filter by Queue:</source>
        <translation>סינון לפי תור:</translation>
    </message>
    <message>
        <source>Export to a spreadsheet</source>
        <translation>ייצוא לגיליון אלקטרוני</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>הדפסה</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>חזרה</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>עדכון</translation>
    </message>
    <message>
        <source>?</source>
        <translation>?</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>עזרה</translation>
    </message>
    <message>
        <source>Records:</source>
        <translation>רשומות:</translation>
    </message>
    <message>
        <source>Sorted columns:</source>
        <translation>עמודות ממוינות:</translation>
    </message>
</context>
<context>
    <name>CMinyanListDlg</name>
    <message>
        <source>Name:</source>
        <translation>שם:</translation>
    </message>
    <message>
        <source>Check that honours fall on Shabbat</source>
        <translation>בדיקה שהכיבודים חלים בשבת</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>הוספה</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>עדכון</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>מחיקה</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>חזרה</translation>
    </message>
</context>
<context>
    <name>CAliaTypesDlg</name>
    <message>
        <source>Aliyah Types</source>
        <translation>סוגי עליות</translation>
    </message>
    <message>
        <source>Aliyah type name:</source>
        <translation>שם סוג העלייה:</translation>
    </message>
    <message>
        <source>Associate with the following Queues:</source>
        <translation>שיוך לתורים הבאים:</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>הוספה</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>עדכון</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>מחיקה</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>חזרה</translation>
    </message>
</context>
<context>
    <name>CBindAliaDebtTypesDlg</name>
    <message>
        <source>Default Debt Types of Aliyah Types</source>
        <translation>סוגי חוב לסוגי עליות</translation>
    </message>
    <message>
        <source>For each aliyah type: select it in the list on the left, then its default debt type in the list on the right.</source>
        <translation>לכל סוג עלייה: יש לבחור את סוג העלייה ברשימה הימנית, ואחר כך את סוג החוב שלו ברשימה השמאלית.</translation>
    </message>
    <message>
        <source>Aliyah types:</source>
        <translation>סוגי עליות:</translation>
    </message>
    <message>
        <source>Debt Types:</source>
        <translation>סוגי חוב:</translation>
    </message>
    <message>
        <source>Do Retroactive Update</source>
        <translation>עדכון למפרע</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>אישור</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>ביטול</translation>
    </message>
</context>
<context>
    <name>CAddAliaDlg</name>
    <message>
        <source>Add Aliyah / Kibbud</source>
        <translation>הוספת עלייה / כיבוד</translation>
    </message>
    <message>
        <source>Member</source>
        <translation>מתפלל</translation>
    </message>
    <message>
        <source>Member ID:</source>
        <translation>מס' מתפלל:</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Status:</source>
        <translation>ייחוס:</translation>
    </message>
    <message>
        <source>Last Name:</source>
        <translation>שם משפחה:</translation>
    </message>
    <message>
        <source>First Name:</source>
        <translation>שם פרטי:</translation>
    </message>
    <message>
        <source>Middle Name:</source>
        <translation>שם אמצעי:</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>תאריך</translation>
    </message>
    <message>
        <source>dd/mm/yyyy:</source>
        <translation>תאריך לועזי (dd/mm/yyyy):</translation>
    </message>
    <message>
        <source>Hebrew Date:</source>
        <translation>תאריך עברי:</translation>
    </message>
    <message>
        <source>Parasha:</source>
        <translation>פרשה:</translation>
    </message>
    <message>
        <source>Honour</source>
        <translation>כיבוד</translation>
    </message>
    <message>
        <source>Minyan:</source>
        <translation>מניין:</translation>
    </message>
    <message>
        <source>Aliyah / Kibbud:</source>
        <translation>עלייה / כיבוד:</translation>
    </message>
    <message>
        <source>Comment:</source>
        <translation>הערה:</translation>
    </message>
    <message>
        <source>Donations</source>
        <translation>תרומות</translation>
    </message>
    <message>
        <source>Do not affect the queue</source>
        <translation>ללא השפעה על התור</translation>
    </message>
    <message>
        <source>Manage a separate Maftir queue</source>
        <translation>תור נפרד למפטיר</translation>
    </message>
    <message>
        <source>Fill the 'comment' field automatically</source>
        <translation>מילוי אוטומטי של ההערה</translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>&amp;הוספה</translation>
    </message>
    <message>
        <source>&amp;Save &amp;&amp; Close</source>
        <translation>&amp;שמירה וסגירה</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;סגירה</translation>
    </message>
    <message>
        <source>Find a member</source>
        <translation>חיפוש מתפלל</translation>
    </message>
    <message>
        <source>The Shabbat or holiday before</source>
        <translation>השבת או החג הקודמים</translation>
    </message>
    <message>
        <source>Choose a date</source>
        <translation>בחירת תאריך</translation>
    </message>
    <message>
        <source>The Shabbat or holiday after</source>
        <translation>השבת או החג הבאים</translation>
    </message>
    <message>
        <source>Update the minyanim</source>
        <translation>עדכון המניינים</translation>
    </message>
    <message>
        <source>Update the aliyah types</source>
        <translation>עדכון סוגי העליות</translation>
    </message>
</context>
<context>
    <name>CAddAliaDonDlg</name>
    <message>
        <source>Donation:</source>
        <translation>תרומה:</translation>
    </message>
    <message>
        <source>Gift</source>
        <translation>נדבה</translation>
    </message>
    <message>
        <source>Comment:</source>
        <translation>הערה:</translation>
    </message>
    <message>
        <source>+</source>
        <translation>+</translation>
    </message>
    <message>
        <source>-</source>
        <translation>-</translation>
    </message>
    <message>
        <source>Add a donation</source>
        <translation>הוספת תרומה</translation>
    </message>
    <message>
        <source>Remove this donation</source>
        <translation>הסרת תרומה זו</translation>
    </message>
    <message>
        <source>Debt type</source>
        <translation>סוג חוב</translation>
    </message>
</context>
<context>
    <name>CManageQueuesDlg</name>
    <message>
        <source>Aliyot and Kibbudim - Data entry</source>
        <translation>עליות וכיבודים - הזנת נתונים</translation>
    </message>
    <message>
        <source>Dates</source>
        <translation>תאריכים</translation>
    </message>
    <message>
        <source>Show &amp;All Dates</source>
        <translation>הצגת &amp;כל התאריכים</translation>
    </message>
    <message>
        <source>&amp;Filter Dates</source>
        <translation>&amp;סינון לפי תאריכים</translation>
    </message>
    <message>
        <source>From date:</source>
        <translation>מתאריך:</translation>
    </message>
    <message>
        <source>Choose in the calendar</source>
        <translation>בחירה בלוח השנה</translation>
    </message>
    <message>
        <source>To Date:</source>
        <translation>עד תאריך:</translation>
    </message>
    <message>
        <source>Filter by Aliyah:</source>
        <translation>סינון לפי עלייה:</translation>
    </message>
    <message>
        <source>Filter by member:</source>
        <translation>סינון לפי מתפלל:</translation>
    </message>
    <message>
        <source>Member ID:</source>
        <translation>מס' מתפלל:</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Find a member</source>
        <translation>חיפוש מתפלל</translation>
    </message>
    <message>
        <source>Last Name:</source>
        <translation>שם משפחה:</translation>
    </message>
    <message>
        <source>First Name:</source>
        <translation>שם פרטי:</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>הוספה</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>עדכון</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>מחיקה</translation>
    </message>
    <message>
        <source>Recalculate queue positions</source>
        <translation>חישוב מחדש של התורים</translation>
    </message>
    <message>
        <source>Sum Donations</source>
        <translation>סיכום תרומות</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>הדפסה</translation>
    </message>
    <message>
        <source>Export to a spreadsheet</source>
        <translation>ייצוא לגיליון אלקטרוני</translation>
    </message>
    <message>
        <source>?</source>
        <translation>?</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>עזרה</translation>
    </message>
    <message>
        <source>Records:</source>
        <translation>רשומות:</translation>
    </message>
    <message>
        <source>Sorted columns:</source>
        <translation>עמודות ממוינות:</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>חזרה</translation>
    </message>
</context>
<context>
    <name>CEventsReportDlg</name>
    <message>
        <source>Events and Chiyuvim Report</source>
        <translation>דוח אירועים וחיובים</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>הקודם</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>הבא</translation>
    </message>
    <message>
        <source>Choose a date</source>
        <translation>בחירת תאריך</translation>
    </message>
    <message>
        <source>Parasha:</source>
        <translation>פרשה:</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>הדפסה</translation>
    </message>
    <message>
        <source>For Period:</source>
        <translation>תקופה:</translation>
    </message>
    <message>
        <source>One Shabbat</source>
        <translation>שבת אחת</translation>
    </message>
    <message>
        <source>Hebrew Year</source>
        <translation>שנה עברית</translation>
    </message>
    <message>
        <source>Civil Year</source>
        <translation>שנה לועזית</translation>
    </message>
    <message>
        <source>Include holidays</source>
        <translation>הכללת חגים</translation>
    </message>
    <message>
        <source>Show event description</source>
        <translation>הצגת תיאור האירוע</translation>
    </message>
    <message>
        <source>Report Type:</source>
        <translation>סוג הדוח:</translation>
    </message>
    <message>
        <source>Chiyuvim</source>
        <translation>חיובים</translation>
    </message>
    <message>
        <source>Events</source>
        <translation>אירועים</translation>
    </message>
    <message>
        <source>Chiyuvim and Events</source>
        <translation>חיובים ואירועים</translation>
    </message>
    <message>
        <source>Filter by queue:</source>
        <translation>סינון לפי תור:</translation>
    </message>
    <message>
        <source>Options:</source>
        <translation>אפשרויות:</translation>
    </message>
    <message>
        <source>Ignore birthdays</source>
        <translation>התעלמות מימי הולדת</translation>
    </message>
    <message>
        <source>Greet on the bar mitzvah reading&apos;s Shabbat instead of the birthday</source>
        <translation>ברכה בשבת פרשת בר/בת המצווה במקום ביום ההולדת</translation>
    </message>
    <message>
        <source>Ignore anniversaries</source>
        <translation>התעלמות מימי נישואין</translation>
    </message>
    <message>
        <source>Ignore member preferences (except chiyuvim)</source>
        <translation>התעלמות מהעדפות מתפללים (מלבד חיובים)</translation>
    </message>
    <message>
        <source>Ignore chiyuvim</source>
        <translation>התעלמות מחיובים</translation>
    </message>
    <message>
        <source>Ignore events of women</source>
        <translation>התעלמות מאירועי נשים</translation>
    </message>
    <message>
        <source>Only members who pay member fees</source>
        <translation>משלמי דמי חבר בלבד</translation>
    </message>
    <message>
        <source>Events belong:</source>
        <translation>שיוך אירועים:</translation>
    </message>
    <message>
        <source>Chiyuvim belong:</source>
        <translation>שיוך חיובים:</translation>
    </message>
    <message>
        <source>To Shabbat before the event</source>
        <translation>לשבת שלפני האירוע</translation>
    </message>
    <message>
        <source>To Shabbat after the event</source>
        <translation>לשבת שאחרי האירוע</translation>
    </message>
    <message>
        <source>To Shabbat before the chiyuv</source>
        <translation>לשבת שלפני החיוב</translation>
    </message>
    <message>
        <source>To Shabbat after the chiyuv</source>
        <translation>לשבת שאחרי החיוב</translation>
    </message>
    <message>
        <source>A chiyuv on Shabbat counts for both Shabbatot</source>
        <translation>חיוב שחל בשבת נחשב לשתי השבתות</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>חזרה</translation>
    </message>
</context>
<context>
    <name>CBkCreditsDlg</name>
    <message>
        <source>Show All Dates</source>
        <translation>הצגת כל התאריכים</translation>
    </message>
    <message>
        <source>Filter Dates</source>
        <translation>סינון לפי תאריכים</translation>
    </message>
    <message>
        <source>From:</source>
        <translation>מתאריך:</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>To:</source>
        <translation>עד תאריך:</translation>
    </message>
    <message>
        <source>Refresh / Refilter</source>
        <translation>רענון / סינון מחדש</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>הדפסה</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>ייצוא</translation>
    </message>
    <message>
        <source>Show payments with receipts</source>
        <translation>הצגת תשלומים שהופקה להם קבלה</translation>
    </message>
    <message>
        <source>Show payments without receipts</source>
        <translation>הצגת תשלומים שלא הופקה להם קבלה</translation>
    </message>
    <message>
        <source>Filter by account</source>
        <translation>סינון לפי חשבון</translation>
    </message>
    <message>
        <source>Add Payment</source>
        <translation>הוספת תשלום</translation>
    </message>
    <message>
        <source>Update Payment</source>
        <translation>עדכון תשלום</translation>
    </message>
    <message>
        <source>Delete Payment</source>
        <translation>מחיקת תשלום</translation>
    </message>
    <message>
        <source>Issue Receipt</source>
        <translation>הפקת קבלה</translation>
    </message>
    <message>
        <source>View Receipt</source>
        <translation>הצגת קבלה</translation>
    </message>
    <message>
        <source>To update a payment, first cancel its receipt (Receipts tab).</source>
        <translation>כדי לשנות תשלום שהופקה לו קבלה, יש לבטל תחילה את הקבלה (בלשונית הקבלות).</translation>
    </message>
    <message>
        <source>Choose a date</source>
        <translation>בחירת תאריך</translation>
    </message>
</context>
<context>
    <name>CBkAddCreditDlg</name>
    <message>
        <source>Add Payment (Income)</source>
        <translation>הוספת תשלום (הכנסה)</translation>
    </message>
    <message>
        <source>Date:</source>
        <translation>תאריך:</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Choose a date</source>
        <translation>בחירת תאריך</translation>
    </message>
    <message>
        <source>Member ID:</source>
        <translation>מס' מתפלל:</translation>
    </message>
    <message>
        <source>Find a member</source>
        <translation>חיפוש מתפלל</translation>
    </message>
    <message>
        <source>Last name:</source>
        <translation>שם משפחה:</translation>
    </message>
    <message>
        <source>First name:</source>
        <translation>שם פרטי:</translation>
    </message>
    <message>
        <source>Middle:</source>
        <translation>שם אמצעי:</translation>
    </message>
    <message>
        <source>Payment method:</source>
        <translation>אמצעי תשלום:</translation>
    </message>
    <message>
        <source>Payment methods</source>
        <translation>אמצעי תשלום</translation>
    </message>
    <message>
        <source>Amount:</source>
        <translation>סכום:</translation>
    </message>
    <message>
        <source>Reference:</source>
        <translation>אסמכתה:</translation>
    </message>
    <message>
        <source>Comment:</source>
        <translation>הערה:</translation>
    </message>
    <message>
        <source>Issue Receipt</source>
        <translation>הפקת קבלה</translation>
    </message>
    <message>
        <source>Donation receipt</source>
        <translation>קבלה על תרומה (סעיף 46)</translation>
    </message>
    <message>
        <source>Report to the Tax Authority</source>
        <translation>דיווח לרשות המסים</translation>
    </message>
    <message>
        <source>Into account:</source>
        <translation>לחשבון:</translation>
    </message>
    <message>
        <source>Split Cheques</source>
        <translation>פריסה לתשלומים</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>הוספה</translation>
    </message>
    <message>
        <source>Save &amp;&amp; Close</source>
        <translation>שמירה וסגירה</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>ביטול</translation>
    </message>
    <message>
        <source>Hebrew date</source>
        <translation>תאריך עברי</translation>
    </message>
</context>
<context>
    <name>CBkAddCreditCheckDlg</name>
    <message>
        <source>Cheque amount</source>
        <translation>סכום ההמחאה</translation>
    </message>
    <message>
        <source>Cheque date</source>
        <translation>תאריך ההמחאה</translation>
    </message>
    <message>
        <source>Cheque No.</source>
        <translation>מס' המחאה</translation>
    </message>
    <message>
        <source>Branch</source>
        <translation>סניף</translation>
    </message>
    <message>
        <source>Bank</source>
        <translation>בנק</translation>
    </message>
    <message>
        <source>Account no.</source>
        <translation>מס' חשבון</translation>
    </message>
    <message>
        <source>+</source>
        <translation>+</translation>
    </message>
    <message>
        <source>Add a cheque</source>
        <translation>הוספת המחאה</translation>
    </message>
    <message>
        <source>-</source>
        <translation>-</translation>
    </message>
    <message>
        <source>Remove this cheque</source>
        <translation>הסרת ההמחאה</translation>
    </message>
</context>
<context>
    <name>CBkAddCreditCheckHeaderDlg</name>
    <message>
        <source>Amount</source>
        <translation>סכום</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>תאריך</translation>
    </message>
    <message>
        <source>Cheque No.</source>
        <translation>מס' המחאה</translation>
    </message>
    <message>
        <source>Branch</source>
        <translation>סניף</translation>
    </message>
    <message>
        <source>Bank</source>
        <translation>בנק</translation>
    </message>
    <message>
        <source>Account no.</source>
        <translation>מס' חשבון</translation>
    </message>
</context>
<context>
    <name>CBkAddCreditWireTransferDlg</name>
    <message>
        <source>Branch:</source>
        <translation>סניף:</translation>
    </message>
    <message>
        <source>Bank:</source>
        <translation>בנק:</translation>
    </message>
    <message>
        <source>Account no.:</source>
        <translation>מס' חשבון:</translation>
    </message>
</context>
<context>
    <name>CBkAddCreditCreditDetailsDlg</name>
    <message>
        <source>Last 4 digits:</source>
        <translation>4 ספרות אחרונות:</translation>
    </message>
</context>
<context>
    <name>CBkAddCreditSplitDlg</name>
    <message>
        <source>Split payments</source>
        <translation>פריסה לתשלומים</translation>
    </message>
    <message>
        <source>Total amount:</source>
        <translation>סכום כולל:</translation>
    </message>
    <message>
        <source>Number of payments:</source>
        <translation>מספר תשלומים:</translation>
    </message>
    <message>
        <source>First payment:</source>
        <translation>תשלום ראשון:</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Choose a date</source>
        <translation>בחירת תאריך</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>אישור</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>ביטול</translation>
    </message>
    <message>
        <source>Hebrew date</source>
        <translation>תאריך עברי</translation>
    </message>
</context>
<context>
    <name>CBkIssueReceiptDlg</name>
    <message>
        <source>Issue Receipt</source>
        <translation>הפקת קבלה</translation>
    </message>
    <message>
        <source>Payment No.:</source>
        <translation>מס' תשלום:</translation>
    </message>
    <message>
        <source>Receipt ID:</source>
        <translation>מס' קבלה:</translation>
    </message>
    <message>
        <source>Member ID:</source>
        <translation>מס' מתפלל:</translation>
    </message>
    <message>
        <source>Last name:</source>
        <translation>שם משפחה:</translation>
    </message>
    <message>
        <source>First name:</source>
        <translation>שם פרטי:</translation>
    </message>
    <message>
        <source>Middle name:</source>
        <translation>שם אמצעי:</translation>
    </message>
    <message>
        <source>Amount:</source>
        <translation>סכום:</translation>
    </message>
    <message>
        <source>Comment:</source>
        <translation>הערה:</translation>
    </message>
    <message>
        <source>Donation receipt</source>
        <translation>קבלה על תרומה (סעיף 46)</translation>
    </message>
    <message>
        <source>Report to the Tax Authority</source>
        <translation>דיווח לרשות המסים</translation>
    </message>
    <message>
        <source>Print Receipt</source>
        <translation>הדפסת קבלה</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>חזרה</translation>
    </message>
</context>
<context>
    <name>CLetterMainDlg</name>
    <message>
        <source>Letters</source>
        <translation>מכתבים</translation>
    </message>
    <message>
        <source>Subject:</source>
        <translation>נושא:</translation>
    </message>
    <message>
        <source>New</source>
        <translation>חדש</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>מחיקה</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>שמירה</translation>
    </message>
    <message>
        <source>Recipients</source>
        <translation>נמענים</translation>
    </message>
    <message>
        <source>Male</source>
        <translation>גברים</translation>
    </message>
    <message>
        <source>Female</source>
        <translation>נשים</translation>
    </message>
    <message>
        <source>Married</source>
        <translation>נשואים</translation>
    </message>
    <message>
        <source>Unmarried</source>
        <translation>לא נשואים</translation>
    </message>
    <message>
        <source>Email Only</source>
        <translation>בעלי דואר אלקטרוני בלבד</translation>
    </message>
    <message>
        <source>Remove Filter</source>
        <translation>ביטול הסינון</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>סימון הכול</translation>
    </message>
    <message>
        <source>Clear Selection</source>
        <translation>ניקוי הסימון</translation>
    </message>
    <message>
        <source>Attach account balance report</source>
        <translation>צירוף דוח מצב חשבון</translation>
    </message>
    <message>
        <source>Report Settings...</source>
        <translation>הגדרות הדוח...</translation>
    </message>
    <message>
        <source>Synagogue's Details...</source>
        <translation>פרטי בית הכנסת...</translation>
    </message>
    <message>
        <source>Signature...</source>
        <translation>חתימה...</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>הדפסה</translation>
    </message>
    <message>
        <source>E-mail</source>
        <translation>דואר אלקטרוני</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>עזרה</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>סגירה</translation>
    </message>
</context>
<context>
    <name>CLetterAccountReportDlg</name>
    <message>
        <source>Account Balance Report</source>
        <translation>דוח מצב חשבון</translation>
    </message>
    <message>
        <source>From date:</source>
        <translation>מתאריך:</translation>
    </message>
    <message>
        <source>Choose in the calendar</source>
        <translation>בחירה בלוח השנה</translation>
    </message>
    <message>
        <source>To date:</source>
        <translation>עד תאריך:</translation>
    </message>
    <message>
        <source>Show the balance row</source>
        <translation>הצגת שורת היתרה</translation>
    </message>
    <message>
        <source>The statement lists the recipient's payments and debts of the chosen dates.</source>
        <translation>הדוח מפרט את התשלומים והחובות של המתפלל בתאריכים שנבחרו.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>אישור</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>ביטול</translation>
    </message>
</context>
<context>
    <name>CLetterSignatureDlg</name>
    <message>
        <source>Signature</source>
        <translation>חתימה</translation>
    </message>
    <message>
        <source>Signature:</source>
        <translation>חתימה:</translation>
    </message>
    <message>
        <source>Left Aligned</source>
        <translation>יישור לשמאל</translation>
    </message>
    <message>
        <source>Centre Aligned</source>
        <translation>יישור למרכז</translation>
    </message>
    <message>
        <source>Right Aligned</source>
        <translation>יישור לימין</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>אישור</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>ביטול</translation>
    </message>
</context>
<context>
    <name>CAddPrefDlg</name>
    <message>
        <source>Add Personal Preference</source>
        <translation>הוספת העדפה אישית</translation>
    </message>
    <message>
        <source>Member ID:</source>
        <translation>מס' מתפלל:</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Find a member</source>
        <translation>חיפוש מתפלל</translation>
    </message>
    <message>
        <source>Middle Name:</source>
        <translation>שם אמצעי:</translation>
    </message>
    <message>
        <source>Last Name:</source>
        <translation>שם משפחה:</translation>
    </message>
    <message>
        <source>First Name:</source>
        <translation>שם פרטי:</translation>
    </message>
    <message>
        <source>Preference:</source>
        <translation>העדפה:</translation>
    </message>
    <message>
        <source>When</source>
        <translation>מועד</translation>
    </message>
    <message>
        <source>Date:</source>
        <translation>תאריך:</translation>
    </message>
    <message>
        <source>dd/mm/yyyy:</source>
        <translation>תאריך לועזי (dd/mm/yyyy):</translation>
    </message>
    <message>
        <source>Hebrew:</source>
        <translation>עברי:</translation>
    </message>
    <message>
        <source>Choose in the calendar</source>
        <translation>בחירה בלוח השנה</translation>
    </message>
    <message>
        <source>Unknown year:</source>
        <translation>שנה לא ידועה:</translation>
    </message>
    <message>
        <source>Every Shabbat Mevarchim</source>
        <translation>כל שבת מברכים</translation>
    </message>
    <message>
        <source>Parasha:</source>
        <translation>פרשה:</translation>
    </message>
    <message>
        <source>Comment:</source>
        <translation>הערה:</translation>
    </message>
    <message>
        <source>One time only (the year specified in the date)</source>
        <translation>פעם אחת בלבד (בשנה שבתאריך)</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>אישור</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>ביטול</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>יום</translation>
    </message>
    <message>
        <source>Month</source>
        <translation>חודש</translation>
    </message>
    <message>
        <source>Weekly reading</source>
        <translation>פרשת השבוע</translation>
    </message>
</context>
<context>
    <name>CMemberPreferencesDlg</name>
    <message>
        <source>Chiyuvim and Personal Preferences of Members</source>
        <translation>חיובים והעדפות למתפלל</translation>
    </message>
    <message>
        <source>Add Preference</source>
        <translation>הוספת העדפה</translation>
    </message>
    <message>
        <source>Update Preference</source>
        <translation>עדכון העדפה</translation>
    </message>
    <message>
        <source>Remove Preference</source>
        <translation>מחיקת העדפה</translation>
    </message>
    <message>
        <source>Export to a spreadsheet</source>
        <translation>ייצוא לגיליון אלקטרוני</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>הדפסה</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>חזרה</translation>
    </message>
    <message>
        <source>?</source>
        <translation>?</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>עזרה</translation>
    </message>
</context>
<context>
    <name>CDiaryDlg</name>
    <message>
        <source>Synagogue's Diary</source>
        <translation>יומן בית הכנסת</translation>
    </message>
    <message>
        <source>Previous Shabbat</source>
        <translation>השבת הקודמת</translation>
    </message>
    <message>
        <source>Next Shabbat</source>
        <translation>השבת הבאה</translation>
    </message>
    <message>
        <source>Choose a date</source>
        <translation>בחירת תאריך</translation>
    </message>
    <message>
        <source>Parasha:</source>
        <translation>פרשה:</translation>
    </message>
    <message>
        <source>Greeting Cards</source>
        <translation>כרטיסי ברכה</translation>
    </message>
    <message>
        <source>Week's Events</source>
        <translation>אירועי השבוע</translation>
    </message>
    <message>
        <source>Weekly/Yearly
Events/Chiyuvim Report</source>
        <translation>דוח אירועים/חיובים
שבועי/שנתי</translation>
    </message>
    <message>
        <source>Print Letters</source>
        <translation>הדפסת מכתבים</translation>
    </message>
    <message>
        <source>Print Member Cards</source>
        <translation>הדפסת כרטיסי מתפללים</translation>
    </message>
    <message>
        <source>Synagogue's Details...</source>
        <translation>פרטי בית הכנסת...</translation>
    </message>
    <message>
        <source>Export Open Format (Tax Authority)</source>
        <translation>ייצוא במבנה אחיד (רשות המסים)</translation>
    </message>
    <message>
        <source>?</source>
        <translation>?</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>עזרה</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>חזרה</translation>
    </message>
</context>
<context>
    <name>CBkReceiptsDlg</name>
    <message>
        <source>Show All Dates</source>
        <translation>הצגת כל התאריכים</translation>
    </message>
    <message>
        <source>Filter Dates</source>
        <translation>סינון לפי תאריכים</translation>
    </message>
    <message>
        <source>From:</source>
        <translation>מתאריך:</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>To:</source>
        <translation>עד תאריך:</translation>
    </message>
    <message>
        <source>Refresh / Refilter</source>
        <translation>רענון / סינון מחדש</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>הדפסה</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>ייצוא</translation>
    </message>
    <message>
        <source>Show valid receipts</source>
        <translation>הצגת קבלות בתוקף</translation>
    </message>
    <message>
        <source>Show cancelled receipts</source>
        <translation>הצגת קבלות מבוטלות</translation>
    </message>
    <message>
        <source>Show non-printed receipts (originals)</source>
        <translation>הצגת קבלות שלא הודפסו (מקור)</translation>
    </message>
    <message>
        <source>Show printed receipts (copies)</source>
        <translation>הצגת קבלות שהודפסו (העתק)</translation>
    </message>
    <message>
        <source>Cancel Receipt</source>
        <translation>ביטול קבלה</translation>
    </message>
    <message>
        <source>Print selected receipts</source>
        <translation>הדפסת הקבלות שנבחרו</translation>
    </message>
    <message>
        <source>Print all receipts</source>
        <translation>הדפסת כל הקבלות</translation>
    </message>
    <message>
        <source>Print receipt by number</source>
        <translation>הדפסת קבלה לפי מספר</translation>
    </message>
    <message>
        <source>Flag receipts as &#x27;printed&#x27;</source>
        <translation>סימון הקבלות כמודפסות</translation>
    </message>
    <message>
        <source>Update details from members</source>
        <translation>עדכון פרטים מהמתפללים</translation>
    </message>
    <message>
        <source>Report to the Tax Authority</source>
        <translation>דיווח לרשות המסים</translation>
    </message>
    <message>
        <source>Report all to the Tax Authority</source>
        <translation>דיווח הכול לרשות המסים</translation>
    </message>
    <message>
        <source>Design Receipts</source>
        <translation>עיצוב קבלות...</translation>
    </message>
    <message>
        <source>Choose a date</source>
        <translation>בחירת תאריך</translation>
    </message>
</context>
<context>
    <name>CDesignReceiptsDlg</name>
    <message>
        <source>Design receipts</source>
        <translation>עיצוב קבלות</translation>
    </message>
    <message>
        <source>Design</source>
        <translation>עיצוב</translation>
    </message>
    <message>
        <source>Normal design</source>
        <translation>עיצוב רגיל</translation>
    </message>
    <message>
        <source>Full-page design</source>
        <translation>עיצוב לעמוד מלא</translation>
    </message>
    <message>
        <source>Official design</source>
        <translation>עיצוב רשמי</translation>
    </message>
    <message>
        <source>Manual Design...</source>
        <translation>עיצוב אישי...</translation>
    </message>
    <message>
        <source>Edit manual design</source>
        <translation>עריכת העיצוב האישי...</translation>
    </message>
    <message>
        <source>Texts</source>
        <translation>טקסטים</translation>
    </message>
    <message>
        <source>&quot;Receipt&quot; text: (Donation)</source>
        <translation>טקסט אחרי &quot;קבלה&quot;: (תרומה)</translation>
    </message>
    <message>
        <source>&quot;Receipt&quot; text: (Non-donation)</source>
        <translation>טקסט אחרי &quot;קבלה&quot;: (לא תרומה)</translation>
    </message>
    <message>
        <source>Address:</source>
        <translation>כתובת:</translation>
    </message>
    <message>
        <source>Text instead of the association no.:</source>
        <translation>טקסט במקום מס&#x27; העמותה:</translation>
    </message>
    <message>
        <source>NPO:</source>
        <translation>מלכ&quot;ר:</translation>
    </message>
    <message>
        <source>Greeting:</source>
        <translation>ברכה:</translation>
    </message>
    <message>
        <source>Additional Text (Donation):</source>
        <translation>טקסט נוסף (תרומה):</translation>
    </message>
    <message>
        <source>Additional Text (Non-donation):</source>
        <translation>טקסט נוסף (לא תרומה):</translation>
    </message>
    <message>
        <source>Signature Text:</source>
        <translation>טקסט החתימה:</translation>
    </message>
    <message>
        <source>Back colour: (Official only)</source>
        <translation>צבע רקע: (עיצוב רשמי בלבד)</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>אפשרויות</translation>
    </message>
    <message>
        <source>Move &#x27;Printed on...&#x27; to bottom</source>
        <translation>העברת &#x27;הודפס בתאריך...&#x27; לתחתית</translation>
    </message>
    <message>
        <source>Print Prefix/Suffix for members&#x27; names</source>
        <translation>הדפסת תואר לפני ואחרי שמות המתפללים</translation>
    </message>
    <message>
        <source>Print each receipt twice</source>
        <translation>הדפסת כל קבלה פעמיים</translation>
    </message>
    <message>
        <source>Hide captions</source>
        <translation>הסתרת הכותרות</translation>
    </message>
    <message>
        <source>Hide synagogue name</source>
        <translation>הסתרת שם בית הכנסת</translation>
    </message>
    <message>
        <source>Hide b.s.d (not present in English)</source>
        <translation>הסתרת בס&quot;ד</translation>
    </message>
    <message>
        <source>Hide border</source>
        <translation>הסתרת המסגרת</translation>
    </message>
    <message>
        <source>&quot;Comment: ...&quot;</source>
        <translation>&quot;הערה: ...&quot;</translation>
    </message>
    <message>
        <source>&quot;For: ...&quot;</source>
        <translation>&quot;עבור: ...&quot;</translation>
    </message>
    <message>
        <source>Dates:</source>
        <translation>תאריכים:</translation>
    </message>
    <message>
        <source>Both</source>
        <translation>שניהם</translation>
    </message>
    <message>
        <source>Hebrew</source>
        <translation>עברי</translation>
    </message>
    <message>
        <source>Civil</source>
        <translation>לועזי</translation>
    </message>
    <message>
        <source>Extra spacing in page top (full):</source>
        <translation>רווח נוסף בראש העמוד (עמוד מלא):</translation>
    </message>
    <message>
        <source>cm</source>
        <translation>ס&quot;מ</translation>
    </message>
    <message>
        <source>Logo:</source>
        <translation>סמל:</translation>
    </message>
    <message>
        <source>Print the logo from both sides</source>
        <translation>הדפסת הסמל משני הצדדים</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;אישור</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;ביטול</translation>
    </message>
</context>
<context>
    <name>CBkDebtsDlg</name>
    <message>
        <source>Show All Dates</source>
        <translation>הצגת כל התאריכים</translation>
    </message>
    <message>
        <source>Filter Dates</source>
        <translation>סינון לפי תאריכים</translation>
    </message>
    <message>
        <source>From:</source>
        <translation>מתאריך:</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>To:</source>
        <translation>עד תאריך:</translation>
    </message>
    <message>
        <source>Refresh / Refilter</source>
        <translation>רענון / סינון מחדש</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>הדפסה</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>ייצוא</translation>
    </message>
    <message>
        <source>Marked as paid</source>
        <translation>מסומנים כשולמו</translation>
    </message>
    <message>
        <source>Not marked as paid</source>
        <translation>לא מסומנים כשולמו</translation>
    </message>
    <message>
        <source>Filter by debt type:</source>
        <translation>סינון לפי סוג חוב:</translation>
    </message>
    <message>
        <source>Group by:</source>
        <translation>קיבוץ לפי:</translation>
    </message>
    <message>
        <source>Add donation / debt</source>
        <translation>הוספת תרומה / חוב</translation>
    </message>
    <message>
        <source>Update donation / debt</source>
        <translation>עדכון תרומה / חוב</translation>
    </message>
    <message>
        <source>Delete donation / debt</source>
        <translation>מחיקת תרומה / חוב</translation>
    </message>
    <message>
        <source>Member fees</source>
        <translation>חיוב דמי חבר</translation>
    </message>
    <message>
        <source>Choose a date</source>
        <translation>בחירת תאריך</translation>
    </message>
</context>
<context>
    <name>CBkTransfersDlg</name>
    <message>
        <source>Show All Dates</source>
        <translation>הצגת כל התאריכים</translation>
    </message>
    <message>
        <source>Filter Dates</source>
        <translation>סינון לפי תאריכים</translation>
    </message>
    <message>
        <source>From:</source>
        <translation>מתאריך:</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>To:</source>
        <translation>עד תאריך:</translation>
    </message>
    <message>
        <source>Refresh / Refilter</source>
        <translation>רענון / סינון מחדש</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>הדפסה</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>ייצוא</translation>
    </message>
    <message>
        <source>Add Transfer / Deposit</source>
        <translation>הוספת העברה / הפקדה</translation>
    </message>
    <message>
        <source>Update Transfer</source>
        <translation>עדכון העברה</translation>
    </message>
    <message>
        <source>Delete Transfer</source>
        <translation>מחיקת העברה</translation>
    </message>
    <message>
        <source>Choose a date</source>
        <translation>בחירת תאריך</translation>
    </message>
</context>
<context>
    <name>CBkAddDebtDlg</name>
    <message>
        <source>Add donation / debt</source>
        <translation>הוספת תרומה / חוב</translation>
    </message>
    <message>
        <source>Date:</source>
        <translation>תאריך:</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Choose a date</source>
        <translation>בחירת תאריך</translation>
    </message>
    <message>
        <source>Amount:</source>
        <translation>סכום:</translation>
    </message>
    <message>
        <source>Comment:</source>
        <translation>הערה:</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>הוספה</translation>
    </message>
    <message>
        <source>Save &amp;&amp; Close</source>
        <translation>שמירה וסגירה</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>ביטול</translation>
    </message>
    <message>
        <source>Member ID:</source>
        <translation>מס' מתפלל:</translation>
    </message>
    <message>
        <source>Find a member</source>
        <translation>חיפוש מתפלל</translation>
    </message>
    <message>
        <source>Last name:</source>
        <translation>שם משפחה:</translation>
    </message>
    <message>
        <source>First name:</source>
        <translation>שם פרטי:</translation>
    </message>
    <message>
        <source>Middle:</source>
        <translation>שם אמצעי:</translation>
    </message>
    <message>
        <source>Gift</source>
        <translation>נדבה</translation>
    </message>
    <message>
        <source>The usual gift</source>
        <translation>הנדבה הרגילה</translation>
    </message>
    <message>
        <source>Debt type:</source>
        <translation>סוג חוב:</translation>
    </message>
    <message>
        <source>Debt types</source>
        <translation>סוגי חובות</translation>
    </message>
    <message>
        <source>Hebrew date</source>
        <translation>תאריך עברי</translation>
    </message>
</context>
<context>
    <name>CBkAddTransferDlg</name>
    <message>
        <source>Add Transfer / Deposit</source>
        <translation>הוספת העברה / הפקדה</translation>
    </message>
    <message>
        <source>Date:</source>
        <translation>תאריך:</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Choose a date</source>
        <translation>בחירת תאריך</translation>
    </message>
    <message>
        <source>Amount:</source>
        <translation>סכום:</translation>
    </message>
    <message>
        <source>Comment:</source>
        <translation>הערה:</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>הוספה</translation>
    </message>
    <message>
        <source>Save &amp;&amp; Close</source>
        <translation>שמירה וסגירה</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>ביטול</translation>
    </message>
    <message>
        <source>Reference:</source>
        <translation>אסמכתה:</translation>
    </message>
    <message>
        <source>From account:</source>
        <translation>מחשבון:</translation>
    </message>
    <message>
        <source>To account:</source>
        <translation>לחשבון:</translation>
    </message>
    <message>
        <source>Hebrew date</source>
        <translation>תאריך עברי</translation>
    </message>
</context>
<context>
    <name>CPresentorEditDlg</name>
    <message>
        <source>Presentation</source>
        <translation>מצגת</translation>
    </message>
    <message>
        <source>Presentation screen</source>
        <translation>מסך המצגת</translation>
    </message>
    <message>
        <source>Add Text</source>
        <translation>הוספת טקסט</translation>
    </message>
    <message>
        <source>Add Image</source>
        <translation>הוספת תמונה</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>הסרה</translation>
    </message>
    <message>
        <source>Resolution:</source>
        <translation>רזולוציה:</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>הגדרות</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>הצגה</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>סגירה</translation>
    </message>
    <message>
        <source>&amp;New...</source>
        <translation>&amp;חדש...</translation>
    </message>
    <message>
        <source>&amp;Load</source>
        <translation>&amp;פתיחה</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;שמירה</translation>
    </message>
    <message>
        <source>Save &amp;As...</source>
        <translation>שמירה &amp;בשם...</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;מחיקה</translation>
    </message>
    <message>
        <source>&amp;Rename</source>
        <translation>שי&amp;נוי שם</translation>
    </message>
    <message>
        <source>&amp;Actions</source>
        <translation>&amp;פעולות</translation>
    </message>
    <message>
        <source>Open &amp;Calendar</source>
        <translation>&amp;לוח שנה</translation>
    </message>
    <message>
        <source>Send To Back</source>
        <translation>העברה לרקע</translation>
    </message>
    <message>
        <source>Bring To Front</source>
        <translation>הבאה לחזית</translation>
    </message>
    <message>
        <source>Edit Text</source>
        <translation>עריכת טקסט</translation>
    </message>
    <message>
        <source>Properties</source>
        <translation>מאפיינים</translation>
    </message>
</context>
<context>
    <name>CPresentorRichEditDlg</name>
    <message>
        <source>Edit Text</source>
        <translation>עריכת טקסט</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>אישור</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>ביטול</translation>
    </message>
</context>
<context>
    <name>CPresentorConfigDlg</name>
    <message>
        <source>Presentation Settings</source>
        <translation>הגדרות המצגת</translation>
    </message>
    <message>
        <source> Current Presentation Settings </source>
        <translation> הגדרות המצגת הנוכחית </translation>
    </message>
    <message>
        <source>Frame background colour:</source>
        <translation>צבע רקע המסך:</translation>
    </message>
    <message>
        <source>Match text size for different screen resolutions</source>
        <translation>התאמת גודל הטקסט לרזולוציית המסך</translation>
    </message>
    <message>
        <source>Allow automatic updates from USB Memory Sticks</source>
        <translation>עדכון אוטומטי מהתקן USB נייד</translation>
    </message>
    <message>
        <source>Enter password to protect automatic updates:</source>
        <translation>סיסמה להגנה על העדכון האוטומטי:</translation>
    </message>
    <message>
        <source> Item settings </source>
        <translation> הגדרות הפריט </translation>
    </message>
    <message>
        <source>Background colour:</source>
        <translation>צבע רקע:</translation>
    </message>
    <message>
        <source>Background image:</source>
        <translation>תמונת רקע:</translation>
    </message>
    <message>
        <source>Load...</source>
        <translation>טעינה...</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>ניקוי</translation>
    </message>
    <message>
        <source>Constrain Proportions</source>
        <translation>שמירה על יחס גובה-רוחב</translation>
    </message>
    <message>
        <source>Stretch to fit</source>
        <translation>מתיחה למילוי הפריט</translation>
    </message>
    <message>
        <source>Border style:</source>
        <translation>סוג מסגרת:</translation>
    </message>
    <message>
        <source>None</source>
        <translation>ללא</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>קו</translation>
    </message>
    <message>
        <source>Frame</source>
        <translation>מסגרת</translation>
    </message>
    <message>
        <source>Border colour:</source>
        <translation>צבע מסגרת:</translation>
    </message>
    <message>
        <source>Scroll mode:</source>
        <translation>גלילה:</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>אוטומטית</translation>
    </message>
    <message>
        <source>Never</source>
        <translation>ללא</translation>
    </message>
    <message>
        <source>Always</source>
        <translation>תמיד</translation>
    </message>
    <message>
        <source>Scroll direction:</source>
        <translation>כיוון הגלילה:</translation>
    </message>
    <message>
        <source>Up</source>
        <translation>למעלה</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>למטה</translation>
    </message>
    <message>
        <source>Scroll speed:</source>
        <translation>מהירות הגלילה:</translation>
    </message>
    <message>
        <source>points every</source>
        <translation>נקודות כל</translation>
    </message>
    <message>
        <source>milliseconds</source>
        <translation>אלפיות שנייה</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>הצגה</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>סגירה</translation>
    </message>
    <message>
        <source>Scroll speed, milliseconds</source>
        <translation>מהירות הגלילה, אלפיות שנייה</translation>
    </message>
</context>
<context>
    <name>CBkExpensesDlg</name>
    <message>
        <source>Show All Dates</source>
        <translation>הצגת כל התאריכים</translation>
    </message>
    <message>
        <source>Filter Dates</source>
        <translation>סינון לפי תאריכים</translation>
    </message>
    <message>
        <source>From:</source>
        <translation>מתאריך:</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>To:</source>
        <translation>עד תאריך:</translation>
    </message>
    <message>
        <source>Refresh / Refilter</source>
        <translation>רענון / סינון מחדש</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>הדפסה</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>ייצוא</translation>
    </message>
    <message>
        <source>Filter by type</source>
        <translation>סינון לפי סוג</translation>
    </message>
    <message>
        <source>Filter by provider</source>
        <translation>סינון לפי ספק</translation>
    </message>
    <message>
        <source>Filter by account</source>
        <translation>סינון לפי חשבון</translation>
    </message>
    <message>
        <source>Add Expense</source>
        <translation>הוספת הוצאה</translation>
    </message>
    <message>
        <source>Update Expense</source>
        <translation>עדכון הוצאה</translation>
    </message>
    <message>
        <source>Delete Expense</source>
        <translation>מחיקת הוצאה</translation>
    </message>
    <message>
        <source>Sum:</source>
        <translation>סכום:</translation>
    </message>
    <message>
        <source>Choose a date</source>
        <translation>בחירת תאריך</translation>
    </message>
</context>
<context>
    <name>CBkAddExpenseDlg</name>
    <message>
        <source>Add Expense</source>
        <translation>הוספת הוצאה</translation>
    </message>
    <message>
        <source>Date:</source>
        <translation>תאריך:</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Choose a date</source>
        <translation>בחירת תאריך</translation>
    </message>
    <message>
        <source>Amount:</source>
        <translation>סכום:</translation>
    </message>
    <message>
        <source>Expense type:</source>
        <translation>סוג הוצאה:</translation>
    </message>
    <message>
        <source>Expense types</source>
        <translation>סוגי הוצאות</translation>
    </message>
    <message>
        <source>Provider:</source>
        <translation>ספק:</translation>
    </message>
    <message>
        <source>Providers</source>
        <translation>ספקים</translation>
    </message>
    <message>
        <source>From account:</source>
        <translation>מחשבון:</translation>
    </message>
    <message>
        <source>Bank accounts</source>
        <translation>חשבונות בנק</translation>
    </message>
    <message>
        <source>Reference:</source>
        <translation>אסמכתה:</translation>
    </message>
    <message>
        <source>Comment:</source>
        <translation>הערה:</translation>
    </message>
    <message>
        <source>Paid</source>
        <translation>שולם</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>הוספה</translation>
    </message>
    <message>
        <source>Save &amp;&amp; Close</source>
        <translation>שמירה וסגירה</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>ביטול</translation>
    </message>
    <message>
        <source>Hebrew date</source>
        <translation>תאריך עברי</translation>
    </message>
</context>
<context>
    <name>CBkBalanceDlg</name>
    <message>
        <source>Show All Dates</source>
        <translation>הצגת כל התאריכים</translation>
    </message>
    <message>
        <source>Filter Dates</source>
        <translation>סינון לפי תאריכים</translation>
    </message>
    <message>
        <source>From:</source>
        <translation>מתאריך:</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>To:</source>
        <translation>עד תאריך:</translation>
    </message>
    <message>
        <source>Refresh / Refilter</source>
        <translation>רענון / סינון מחדש</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>הדפסה</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>ייצוא</translation>
    </message>
    <message>
        <source>Choose a date</source>
        <translation>בחירת תאריך</translation>
    </message>
</context>
<context>
    <name>CBkMovementsDlg</name>
    <message>
        <source>Show All Dates</source>
        <translation>הצגת כל התאריכים</translation>
    </message>
    <message>
        <source>Filter Dates</source>
        <translation>סינון לפי תאריכים</translation>
    </message>
    <message>
        <source>From:</source>
        <translation>מתאריך:</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>To:</source>
        <translation>עד תאריך:</translation>
    </message>
    <message>
        <source>Refresh / Refilter</source>
        <translation>רענון / סינון מחדש</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>הדפסה</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>ייצוא</translation>
    </message>
    <message>
        <source>Filter by account</source>
        <translation>סינון לפי חשבון</translation>
    </message>
    <message>
        <source>Calculate bank transfers</source>
        <translation>חישוב העברות בנקאיות</translation>
    </message>
    <message>
        <source>Calculate opening balance</source>
        <translation>חישוב יתרת פתיחה</translation>
    </message>
    <message>
        <source>Calculate closing balance</source>
        <translation>חישוב יתרת סגירה</translation>
    </message>
    <message>
        <source>Sum for period:</source>
        <translation>סכום לתקופה:</translation>
    </message>
    <message>
        <source>Sum:</source>
        <translation>סכום:</translation>
    </message>
    <message>
        <source>Choose a date</source>
        <translation>בחירת תאריך</translation>
    </message>
</context>
<context>
    <name>CBkTaxReportDlg</name>
    <message>
        <source>Online receipt reporting to the Tax Authority</source>
        <translation>דיווח מקוון על קבלות לרשות המסים</translation>
    </message>
    <message>
        <source>Pending</source>
        <translation>ממתין לשליחה</translation>
    </message>
    <message>
        <source>Close window automatically</source>
        <translation>סגירת החלון אוטומטית בסיום</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>שליחה</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>סגירה</translation>
    </message>
</context>
<context>
    <name>CSettingsPageIsraelTax</name>
    <message>
        <source>Online reporting of donation receipts to the Tax Authority needs a sign-in to the Tax Authority's site. Grant access opens the sign-in page in the web browser.</source>
        <translation>דיווח מקוון על קבלות תרומה לרשות המסים מחייב התחברות לאתר רשות המסים. אישור גישה פותח את דף ההתחברות בדפדפן.</translation>
    </message>
    <message>
        <source>Status:</source>
        <translation>מצב:</translation>
    </message>
    <message>
        <source>Grant access</source>
        <translation>אישור גישה</translation>
    </message>
    <message>
        <source>Reset access</source>
        <translation>איפוס גישה</translation>
    </message>
</context>
<context>
    <name>CColourPicker</name>
    <message>
        <source>Default</source>
        <translation>ברירת מחדל</translation>
    </message>
    <message>
        <source>Custom...</source>
        <translation>צבע אחר...</translation>
    </message>
    <message>
        <source>Choose a colour</source>
        <translation>בחירת צבע</translation>
    </message>
</context>
<context>
    <name>CFontPreviewCombo</name>
    <message>
        <source>%1 is not installed on this computer; its text is shown in %2.</source>
        <translation>הגופן %1 אינו מותקן במחשב זה; הטקסט מוצג בגופן %2.</translation>
    </message>
    <message>
        <source>%1 (not installed)</source>
        <translation>%1 (לא מותקן)</translation>
    </message>
</context>
<context>
    <name>CReceiptDesignerDlg</name>
    <message>
        <source>Receipt designer</source>
        <translation>מעצב הקבלות</translation>
    </message>
    <message>
        <source>Label (cm)</source>
        <translation>תווית (ס&quot;מ)</translation>
    </message>
    <message>
        <source>Pick a label to design:</source>
        <translation>בחירת תווית לעיצוב:</translation>
    </message>
    <message>
        <source>Hidden</source>
        <translation>מוסתרת</translation>
    </message>
    <message>
        <source>Text:</source>
        <translation>טקסט:</translation>
    </message>
    <message>
        <source>Width:</source>
        <translation>רוחב:</translation>
    </message>
    <message>
        <source>Height:</source>
        <translation>גובה:</translation>
    </message>
    <message>
        <source>Left position:</source>
        <translation>מרחק משמאל:</translation>
    </message>
    <message>
        <source>Top position:</source>
        <translation>מרחק מלמעלה:</translation>
    </message>
    <message>
        <source>Colour:</source>
        <translation>צבע:</translation>
    </message>
    <message>
        <source>Font size:</source>
        <translation>גודל הגופן:</translation>
    </message>
    <message>
        <source>mm</source>
        <translation>מ&quot;מ</translation>
    </message>
    <message>
        <source>Font:</source>
        <translation>גופן:</translation>
    </message>
    <message>
        <source>Bold</source>
        <translation>מודגש</translation>
    </message>
    <message>
        <source>Italic</source>
        <translation>נטוי</translation>
    </message>
    <message>
        <source>Underline</source>
        <translation>קו תחתון</translation>
    </message>
    <message>
        <source>Alignment</source>
        <translation>יישור</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>לשמאל</translation>
    </message>
    <message>
        <source>Centre</source>
        <translation>למרכז</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>לימין</translation>
    </message>
    <message>
        <source>Page (cm)</source>
        <translation>עמוד (ס&quot;מ)</translation>
    </message>
    <message>
        <source>Page top margin:</source>
        <translation>שוליים עליונים:</translation>
    </message>
    <message>
        <source>Page bottom margin:</source>
        <translation>שוליים תחתונים:</translation>
    </message>
    <message>
        <source>Page left margin:</source>
        <translation>שוליים שמאליים:</translation>
    </message>
    <message>
        <source>Page right margin:</source>
        <translation>שוליים ימניים:</translation>
    </message>
    <message>
        <source>Receipt (cm)</source>
        <translation>קבלה (ס&quot;מ)</translation>
    </message>
    <message>
        <source>Printing order:</source>
        <translation>סדר ההדפסה:</translation>
    </message>
    <message>
        <source>Left to right</source>
        <translation>משמאל לימין</translation>
    </message>
    <message>
        <source>Right to left</source>
        <translation>מימין לשמאל</translation>
    </message>
    <message>
        <source>Top margin:</source>
        <translation>רווח עליון:</translation>
    </message>
    <message>
        <source>Bottom margin:</source>
        <translation>רווח תחתון:</translation>
    </message>
    <message>
        <source>Left margin:</source>
        <translation>רווח שמאלי:</translation>
    </message>
    <message>
        <source>Right margin:</source>
        <translation>רווח ימני:</translation>
    </message>
    <message>
        <source>Dates:</source>
        <translation>תאריכים:</translation>
    </message>
    <message>
        <source>Both</source>
        <translation>שניהם</translation>
    </message>
    <message>
        <source>Hebrew</source>
        <translation>עברי</translation>
    </message>
    <message>
        <source>Civil</source>
        <translation>לועזי</translation>
    </message>
    <message>
        <source>Print Original + Copy for an original receipt</source>
        <translation>הדפסת מקור + העתק לקבלה שטרם הודפסה</translation>
    </message>
    <message>
        <source>Always print receipts twice (2 Originals or 2 Copies)</source>
        <translation>הדפסת כל קבלה פעמיים (שני עותקי מקור או שני העתקים)</translation>
    </message>
    <message>
        <source>Print Preview</source>
        <translation>תצוגה לפני הדפסה</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>שמירה</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>ביטול</translation>
    </message>
</context>
<context>
    <name>CEmailProgressDlg</name>
    <message>
        <source>Sending E-mail</source>
        <translation>שליחת דואר אלקטרוני</translation>
    </message>
    <message>
        <source>Current e-mail:</source>
        <translation>נמען נוכחי:</translation>
    </message>
    <message>
        <source>Status:</source>
        <translation>מצב:</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>פרטים</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>ביטול</translation>
    </message>
</context>
<context>
    <name>CChooseMembersDlg</name>
    <message>
        <source>Choose members</source>
        <translation>בחירת מתפללים</translation>
    </message>
    <message>
        <source>Members list:</source>
        <translation>רשימת המתפללים:</translation>
    </message>
    <message>
        <source>Choose members:</source>
        <translation>המתפללים שנבחרו:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>אישור</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>ביטול</translation>
    </message>
    <message>
        <source>Add the selected members</source>
        <translation>הוספת המתפללים שנבחרו</translation>
    </message>
    <message>
        <source>Add all the members</source>
        <translation>הוספת כל המתפללים</translation>
    </message>
    <message>
        <source>Remove the selected members</source>
        <translation>הסרת המתפללים שנבחרו</translation>
    </message>
    <message>
        <source>Remove all the members</source>
        <translation>הסרת כל המתפללים</translation>
    </message>
</context>
<context>
    <name>CQueueAliotDlg</name>
    <message>
        <source>Aliyot and Kibbudim Queue</source>
        <translation>תור עליות וכיבודים</translation>
    </message>
    <message>
        <source>Suggestions for date:</source>
        <translation>הצעות לתאריך:</translation>
    </message>
    <message>
        <source>Choose in the calendar</source>
        <translation>בחירה בלוח השנה</translation>
    </message>
    <message>
        <source>The Shabbat or holiday before</source>
        <translation>השבת או החג הקודמים</translation>
    </message>
    <message>
        <source>The Shabbat or holiday after</source>
        <translation>השבת או החג הבאים</translation>
    </message>
    <message>
        <source>Parasha:</source>
        <translation>פרשה:</translation>
    </message>
    <message>
        <source>Queue:</source>
        <translation>תור:</translation>
    </message>
    <message>
        <source>Queue types...</source>
        <translation>סוגי תורים...</translation>
    </message>
    <message>
        <source>Options of the queue</source>
        <translation>אפשרויות התור</translation>
    </message>
    <message>
        <source># of Kohanim:</source>
        <translation>מספר כהנים:</translation>
    </message>
    <message>
        <source># of Leviim:</source>
        <translation>מספר לויים:</translation>
    </message>
    <message>
        <source># of Israel:</source>
        <translation>מספר ישראלים:</translation>
    </message>
    <message>
        <source># of Members:</source>
        <translation>מספר מתפללים:</translation>
    </message>
    <message>
        <source># member children:</source>
        <translation>מספר ילדי מתפללים:</translation>
    </message>
    <message>
        <source>Weeks of coming events:</source>
        <translation>אירועים קרובים (מספר שבועות):</translation>
    </message>
    <message>
        <source>Ignore birthdays</source>
        <translation>התעלמות מימי הולדת</translation>
    </message>
    <message>
        <source>Greet on the bar mitzvah reading&apos;s Shabbat instead of the birthday</source>
        <translation>ברכה בשבת פרשת בר/בת המצווה במקום ביום ההולדת</translation>
    </message>
    <message>
        <source>Ignore anniversaries</source>
        <translation>התעלמות מימי נישואין</translation>
    </message>
    <message>
        <source>Ignore member preferences (except chiyuvim)</source>
        <translation>התעלמות מהעדפות מתפללים (מלבד חיובים)</translation>
    </message>
    <message>
        <source>Ignore chiyuvim</source>
        <translation>התעלמות מחיובים</translation>
    </message>
    <message>
        <source>Ignore events of women</source>
        <translation>התעלמות מאירועי נשים</translation>
    </message>
    <message>
        <source>Only members who pay member fees</source>
        <translation>משלמי דמי חבר בלבד</translation>
    </message>
    <message>
        <source>A chiyuv on Shabbat counts for both Shabbatot</source>
        <translation>חיוב שחל בשבת נחשב לשתי השבתות</translation>
    </message>
    <message>
        <source>Events belong:</source>
        <translation>שיוך אירועים:</translation>
    </message>
    <message>
        <source>To the Shabbat before the event</source>
        <translation>לשבת שלפני האירוע</translation>
    </message>
    <message>
        <source>To the Shabbat after the event</source>
        <translation>לשבת שאחרי האירוע</translation>
    </message>
    <message>
        <source>Chiyuvim belong:</source>
        <translation>שיוך חיובים:</translation>
    </message>
    <message>
        <source>To the Shabbat before the chiyuv</source>
        <translation>לשבת שלפני החיוב</translation>
    </message>
    <message>
        <source>To the Shabbat after the chiyuv</source>
        <translation>לשבת שאחרי החיוב</translation>
    </message>
    <message>
        <source>Suggest Members</source>
        <translation>הצעת מתפללים</translation>
    </message>
    <message>
        <source>Print Report</source>
        <translation>הדפסת דוח</translation>
    </message>
    <message>
        <source>Export to a spreadsheet</source>
        <translation>ייצוא לגיליון אלקטרוני</translation>
    </message>
    <message>
        <source>Show Hebrew dates</source>
        <translation>הצגת תאריכים עבריים</translation>
    </message>
    <message>
        <source>?</source>
        <translation>?</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>עזרה</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>חזרה</translation>
    </message>
    <message>
        <source>Sorted columns:</source>
        <translation>עמודות ממוינות:</translation>
    </message>
</context>
<context>
    <name>ITAExportDlg</name>
    <message>
        <source>Open Format Export</source>
        <translation>ייצוא במבנה אחיד</translation>
    </message>
    <message>
        <source>From date:</source>
        <translation>מתאריך:</translation>
    </message>
    <message>
        <source>To date:</source>
        <translation>עד תאריך:</translation>
    </message>
    <message>
        <source>Choose in the calendar</source>
        <translation>בחירה בלוח השנה</translation>
    </message>
    <message>
        <source>Output folder:</source>
        <translation>תיקיית יעד:</translation>
    </message>
    <message>
        <source>Choose...</source>
        <translation>בחירה...</translation>
    </message>
    <message>
        <source>Choose the folder the export is written into</source>
        <translation>בחירת התיקייה שאליה ייכתב הייצוא</translation>
    </message>
    <message>
        <source>Generate!</source>
        <translation>יצירת הקבצים</translation>
    </message>
    <message>
        <source>Log:</source>
        <translation>מהלך הייצוא:</translation>
    </message>
    <message>
        <source>Validation output</source>
        <translation>דוח בקרה</translation>
    </message>
    <message>
        <source>Records summary</source>
        <translation>סיכום הרשומות</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>חזרה</translation>
    </message>
</context>
<context>
    <name>CBkAdvanced1Dlg</name>
    <message>
        <source>Show All Dates</source>
        <translation>הצגת כל התאריכים</translation>
    </message>
    <message>
        <source>Filter Dates</source>
        <translation>סינון לפי תאריכים</translation>
    </message>
    <message>
        <source>Refresh / Refilter</source>
        <translation>רענון / סינון מחדש</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>הדפסה</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>ייצוא</translation>
    </message>
    <message>
        <source>From date:</source>
        <translation>מתאריך:</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Choose a date</source>
        <translation>בחירת תאריך</translation>
    </message>
    <message>
        <source>To Date:</source>
        <translation>עד תאריך:</translation>
    </message>
    <message>
        <source>Show zero balances</source>
        <translation>הצגת יתרות אפס</translation>
    </message>
    <message>
        <source>Show credit balances</source>
        <translation>הצגת יתרות זכות</translation>
    </message>
    <message>
        <source>Print sum columns</source>
        <translation>הדפסת עמודות הסיכום</translation>
    </message>
    <message>
        <source>Print anonymous</source>
        <translation>הדפסה ללא שמות</translation>
    </message>
    <message>
        <source>Debit:</source>
        <translation>חובה:</translation>
    </message>
    <message>
        <source>Credit:</source>
        <translation>זכות:</translation>
    </message>
    <message>
        <source>Sorted columns:</source>
        <translation>עמודות ממוינות:</translation>
    </message>
    <message>
        <source>Records:</source>
        <translation>רשומות:</translation>
    </message>
</context>
<context>
    <name>CBkAdvanced2Dlg</name>
    <message>
        <source>Add Payment</source>
        <translation>הוספת תשלום</translation>
    </message>
    <message>
        <source>Add Debt</source>
        <translation>הוספת חוב</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>עדכון</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>מחיקה</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>הדפסה</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>ייצוא</translation>
    </message>
    <message>
        <source>Show All Dates</source>
        <translation>הצגת כל התאריכים</translation>
    </message>
    <message>
        <source>Filter Dates</source>
        <translation>סינון לפי תאריכים</translation>
    </message>
    <message>
        <source>Refresh / Refilter</source>
        <translation>רענון / סינון מחדש</translation>
    </message>
    <message>
        <source>From date:</source>
        <translation>מתאריך:</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Choose a date</source>
        <translation>בחירת תאריך</translation>
    </message>
    <message>
        <source>To Date:</source>
        <translation>עד תאריך:</translation>
    </message>
    <message>
        <source>Debts</source>
        <translation>חובות</translation>
    </message>
    <message>
        <source>Payments</source>
        <translation>תשלומים</translation>
    </message>
    <message>
        <source>Marked as paid</source>
        <translation>מסומנים כשולמו</translation>
    </message>
    <message>
        <source>Not marked as paid</source>
        <translation>לא מסומנים כשולמו</translation>
    </message>
    <message>
        <source>Balance:</source>
        <translation>יתרה:</translation>
    </message>
    <message>
        <source>Sorted columns:</source>
        <translation>עמודות ממוינות:</translation>
    </message>
    <message>
        <source>Records:</source>
        <translation>רשומות:</translation>
    </message>
</context>
<context>
    <name>CPrintMemberCardsDlg</name>
    <message>
        <source>Print Members&apos; Cards</source>
        <translation>הדפסת כרטיסי מתפללים</translation>
    </message>
    <message>
        <source>Male</source>
        <translation>גברים</translation>
    </message>
    <message>
        <source>Female</source>
        <translation>נשים</translation>
    </message>
    <message>
        <source>Married</source>
        <translation>נשואים</translation>
    </message>
    <message>
        <source>Unmarried</source>
        <translation>לא נשואים</translation>
    </message>
    <message>
        <source>Hide Deceased</source>
        <translation>הסתרת נפטרים</translation>
    </message>
    <message>
        <source>Filter by Queue:</source>
        <translation>סינון לפי תור:</translation>
    </message>
    <message>
        <source>Print picture</source>
        <translation>הדפסת תמונה</translation>
    </message>
    <message>
        <source>Top offset:</source>
        <translation>רווח מראש העמוד:</translation>
    </message>
    <message>
        <source>cm</source>
        <translation>ס&quot;מ</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>סימון הכול</translation>
    </message>
    <message>
        <source>Clear Selection</source>
        <translation>ניקוי הסימון</translation>
    </message>
    <message>
        <source>Remove Filter</source>
        <translation>ביטול הסינון</translation>
    </message>
    <message>
        <source>To print a clean card, leave the members unselected.</source>
        <translation>להדפסת כרטיס ריק יש להשאיר את המתפללים לא מסומנים.</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>הדפסה</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>סגירה</translation>
    </message>
    <message>
        <source>?</source>
        <translation>?</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>עזרה</translation>
    </message>
</context>
<context>
    <name>CDecimalSpinCtrl</name>
    <message>
        <source>Increase</source>
        <translation>הגדלה</translation>
    </message>
    <message>
        <source>Decrease</source>
        <translation>הקטנה</translation>
    </message>
</context>
<context>
    <name>DeltaSpinButton</name>
    <message>
        <source>A later date</source>
        <translation>תאריך מאוחר יותר</translation>
    </message>
    <message>
        <source>An earlier date</source>
        <translation>תאריך מוקדם יותר</translation>
    </message>
</context>
<context>
    <name>QFileDialog</name>
    <message>
        <source>Look in:</source>
        <translation>מיקום:</translation>
    </message>
    <message>
        <source>Directory:</source>
        <translation>תיקייה:</translation>
    </message>
    <message>
        <source>Directories</source>
        <translation>תיקיות</translation>
    </message>
    <message>
        <source>&amp;Choose</source>
        <translation>&amp;בחירה</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>&amp;פתיחה</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;שמירה</translation>
    </message>
    <message>
        <source>Find Directory</source>
        <translation>בחירת תיקייה</translation>
    </message>
    <message>
        <source>Parent Directory</source>
        <translation>התיקייה שמעל</translation>
    </message>
    <message>
        <source>Go to the parent directory</source>
        <translation>מעבר לתיקייה שמעל</translation>
    </message>
    <message>
        <source>Go back</source>
        <translation>חזרה אחורה</translation>
    </message>
    <message>
        <source>Go forward</source>
        <translation>מעבר קדימה</translation>
    </message>
    <message>
        <source>Create New Folder</source>
        <translation>יצירת תיקייה חדשה</translation>
    </message>
    <message>
        <source>Create a New Folder</source>
        <translation>יצירת תיקייה חדשה</translation>
    </message>
    <message>
        <source>Change to list view mode</source>
        <translation>מעבר לתצוגת רשימה</translation>
    </message>
    <message>
        <source>Change to detail view mode</source>
        <translation>מעבר לתצוגת פרטים</translation>
    </message>
    <message>
        <source>&amp;Rename</source>
        <translation>&amp;שינוי שם</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;מחיקה</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>מחיקה</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>הסרה</translation>
    </message>
    <message>
        <source>Show &amp;hidden files</source>
        <translation>&amp;הצגת קבצים מוסתרים</translation>
    </message>
    <message>
        <source>Are you sure you want to delete '%1'?</source>
        <translation>האם למחוק את '%1'?</translation>
    </message>
    <message>
        <source>'%1' is write protected.
Do you want to delete it anyway?</source>
        <translation>&#x200F;'%1' מוגן מפני כתיבה.
האם למחוק אותו בכל זאת?</translation>
    </message>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>&#x200F;%1 כבר קיים.
האם להחליף אותו?</translation>
    </message>
    <message>
        <source>%1
Directory not found.
Please verify the correct directory name was given.</source>
        <translation>%1
התיקייה לא נמצאה.
יש לבדוק שהשם שהוקלד נכון.</translation>
    </message>
    <message>
        <source>%1
File not found.
Please verify the correct file name was given.</source>
        <translation>%1
הקובץ לא נמצא.
יש לבדוק ששם הקובץ שהוקלד נכון.</translation>
    </message>
    <message>
        <source>Could not delete directory.</source>
        <translation>לא ניתן היה למחוק את התיקייה.</translation>
    </message>
</context>
<context>
    <name>QFileSystemModel</name>
    <message>
        <source>&lt;b&gt;The name "%1" can not be used.&lt;/b&gt;&lt;p&gt;Try using another name, with fewer characters or no punctuations marks.</source>
        <translation>&lt;b&gt;לא ניתן להשתמש בשם "%1".&lt;/b&gt;&lt;p&gt;יש לנסות שם אחר, קצר יותר או בלי סימני פיסוק.</translation>
    </message>
</context>
<context>
    <name>QPrintDialog</name>
    <message>
        <source>&amp;Print</source>
        <translation>&amp;הדפסה</translation>
    </message>
    <message>
        <source>Print to File (PDF)</source>
        <translation>הדפסה לקובץ (PDF)</translation>
    </message>
    <message>
        <source>Write PDF file</source>
        <translation>כתיבה לקובץ PDF</translation>
    </message>
</context>
<context>
    <name>QPrintSettingsOutput</name>
    <message>
        <source>Print all</source>
        <translation>הדפסת הכול</translation>
    </message>
    <message>
        <source>Pages</source>
        <translation>עמודים</translation>
    </message>
    <message>
        <source>Specify pages or ranges separated by commas. Ranges are specified by two numbers separated by a hyphen. E.g: 3,5-7,9 prints pages 3, 5, 6, 7 and 9.</source>
        <translation>יש לציין עמודים או טווחים, מופרדים בפסיקים. טווח נכתב כשני מספרים ומקף ביניהם. לדוגמה, בהדפסת 3,5-7,9 יודפסו העמודים 3, 5, 6, 7 ו-9.</translation>
    </message>
    <message>
        <source>Collate</source>
        <translation>איסוף עותקים</translation>
    </message>
    <message>
        <source>Reverse</source>
        <translation>בסדר הפוך</translation>
    </message>
    <message>
        <source>Double Sided Printing</source>
        <translation>הדפסה דו-צדדית</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>ללא</translation>
    </message>
    <message>
        <source>Long side binding</source>
        <translation>כריכה בצד הארוך</translation>
    </message>
    <message>
        <source>Short side binding</source>
        <translation>כריכה בצד הקצר</translation>
    </message>
</context>
<context>
    <name>QPrintWidget</name>
    <message>
        <source>Type:</source>
        <translation>סוג:</translation>
    </message>
</context>
<context>
    <name>QPageSetupWidget</name>
    <message>
        <source>mm</source>
        <translation> מ"מ</translation>
    </message>
    <message>
        <source>Millimeters (mm)</source>
        <translation>מילימטרים (מ"מ)</translation>
    </message>
</context>
<context>
    <name>QPrintPropertiesWidget</name>
    <message>
        <source>Advanced</source>
        <translation>מתקדם</translation>
    </message>
    <message>
        <source>There are conflicts in some options. Please fix them.</source>
        <translation>יש סתירות בין חלק מהאפשרויות. יש לתקן אותן.</translation>
    </message>
</context>
<context>
    <name>QCupsJobWidget</name>
    <message>
        <source>Print Immediately</source>
        <translation>הדפסה מיידית</translation>
    </message>
    <message>
        <source>Hold Indefinitely</source>
        <translation>השהיה ללא הגבלת זמן</translation>
    </message>
</context>
<context>
    <name>FileChooserColumns</name>
    <message>
        <source>%1 KB</source>
        <translation>%1 ק"ב</translation>
    </message>
    <message>
        <source>%1 MB</source>
        <translation>%1 מ"ב</translation>
    </message>
    <message>
        <source>%1 GB</source>
        <translation>%1 ג"ב</translation>
    </message>
    <message>
        <source>%1 TB</source>
        <translation>%1 ט"ב</translation>
    </message>
    <message>
        <source>Drive</source>
        <translation>כונן</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>תיקייה</translation>
    </message>
    <message>
        <source>File</source>
        <translation>קובץ</translation>
    </message>
    <message>
        <source>%1 File</source>
        <translation>קובץ %1</translation>
    </message>
</context>
</TS>
