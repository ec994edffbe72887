<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="he_IL" sourcelanguage="en">
<context>
    <name>CMessageBoxDlg</name>
    <message>
        <source>Ok</source>
        <translation>&amp;אישור</translation>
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
        <source>Cancel</source>
        <translation>ביטול</translation>
    </message>
</context>
<context>
    <name>CInputBoxDlg</name>
    <message>
        <source>Ok</source>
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
        <source>Aliot and Kibbudim
Queue</source>
        <translation>תור עליות
וכיבודים</translation>
    </message>
    <message>
        <source>Aliot and Kibudim:
Data entry</source>
        <translation>עליות וכיבודים:
הזנת נתונים</translation>
    </message>
    <message>
        <source>Personal Member
Preferences</source>
        <translation>העדפות אישיות
של חברים</translation>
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
        <source>Daveners' Details
Entry / Update</source>
        <translation>הזנה ועדכון
פרטי מתפללים</translation>
    </message>
    <message>
        <source>Seats mapping</source>
        <translation>מפת מקומות</translation>
    </message>
    <message>
        <source>Members Index</source>
        <translation>אינדקס חברים</translation>
    </message>
    <message>
        <source>Presentation</source>
        <translation>מצגת</translation>
    </message>
    <message>
        <source>Book Keeping</source>
        <translation>הנהלת חשבונות</translation>
    </message>
    <message>
        <source>Bank accounts</source>
        <translation>חשבונות בנק</translation>
    </message>
    <message>
        <source>Print Settings</source>
        <translation>הגדרות הדפסה</translation>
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
        <translation>בקרו באתר שלנו:</translation>
    </message>
    <message>
        <source>for updates...</source>
        <translation>לעדכונים...</translation>
    </message>
    <message>
        <source>For help, press F1 in any place in the software.</source>
        <translation>לעזרה, לחצו F1 בכל מקום בתוכנה.</translation>
    </message>
</context>
<context>
    <name>CAboutDlg</name>
    <message>
        <source>Welcome to Velmora 2!</source>
        <translation>ברוכים הבאים
לתוכנת ולמורה 2!</translation>
    </message>
    <message>
        <source>“Your congregation, in good order”</source>
        <translation>“הקהילה שלך, בסדר מופתי”</translation>
    </message>
    <message>
        <source>Written by the Velmora team</source>
        <translation>נכתב על ידי צוות ולמורה</translation>
    </message>
    <message>
        <source>Contact us at:</source>
        <translation>צרו איתנו קשר:</translation>
    </message>
    <message>
        <source>Show this screen on program startup</source>
        <translation>הצג מסך זה בעת הפעלת התוכנה</translation>
    </message>
</context>
<context>
    <name>CBackupsDlg</name>
    <message>
        <source>Backups folder:</source>
        <translation>תיקיית הגיבויים:</translation>
    </message>
    <message>
        <source>Available backups:</source>
        <translation>גיבויים קיימים:</translation>
    </message>
    <message>
        <source>Restore!</source>
        <translation>שחזור!</translation>
    </message>
    <message>
        <source>Backup now</source>
        <translation>גבה עכשיו</translation>
    </message>
    <message>
        <source>Delete backup</source>
        <translation>מחק גיבוי</translation>
    </message>
    <message>
        <source>Backup automatically</source>
        <translation>גיבוי אוטומטי</translation>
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
</context>
<context>
    <name>CPasswordSettingsDlg</name>
    <message>
        <source>Password protection: (Leave empty for none)</source>
        <translation>הגנה בסיסמה: (השאר ריק ללא סיסמה)</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>סיסמה:</translation>
    </message>
    <message>
        <source>Password: (re-type)</source>
        <translation>סיסמה: (שוב)</translation>
    </message>
    <message>
        <source>Request password after</source>
        <translation>בקש סיסמה לאחר</translation>
    </message>
    <message>
        <source>seconds of no-activity</source>
        <translation>שניות ללא פעילות</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>אישור</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>סגירה</translation>
    </message>
</context>
<context>
    <name>CSettingsMainDlg</name>
    <message>
        <source>Save &amp;&amp; Exit</source>
        <translation>שמור וצא</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>ביטול</translation>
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
        <translation>מתנה</translation>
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
        <translation>הזכר לי לחייב דמי חבר</translation>
    </message>
    <message>
        <source>Default filter year</source>
        <translation>שנת ברירת המחדל בסינון</translation>
    </message>
    <message>
        <source>Last civil year</source>
        <translation>שנה אזרחית אחרונה</translation>
    </message>
    <message>
        <source>Last hebrew year</source>
        <translation>שנה עברית אחרונה</translation>
    </message>
    <message>
        <source>Short date format:</source>
        <translation>תבנית תאריך מקוצרת:</translation>
    </message>
    <message>
        <source>Memorials of Adar in a leap year</source>
        <translation>אזכרות של אדר בשנה מעוברת</translation>
    </message>
    <message>
        <source>Adar-A (Ashkenaz)</source>
        <translation>אדר א' (אשכנז)</translation>
    </message>
    <message>
        <source>Adar-B (Sefarad)</source>
        <translation>אדר ב' (ספרד)</translation>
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
        <translation>כמו שהוא</translation>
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
        <translation>הסתר נשים מרשימות נפתחות</translation>
    </message>
    <message>
        <source>Reset all windows'/columns' sizes</source>
        <translation>אפס את גדלי כל החלונות והעמודות</translation>
    </message>
</context>
<context>
    <name>CSettingsPageDb</name>
    <message>
        <source>Change the folder for the database...</source>
        <translation>שנה את תיקיית מסד הנתונים...</translation>
    </message>
    <message>
        <source>Open external database...</source>
        <translation>פתח מסד נתונים חיצוני...</translation>
    </message>
    <message>
        <source>Reset Receipts' number...</source>
        <translation>אפס את מספור הקבלות...</translation>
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
        <source>Re-organize database...</source>
        <translation>ארגן מחדש את מסד הנתונים...</translation>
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
        <source>Daylight saving clock - 3 hour</source>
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
        <translation>כתובת דואר:</translation>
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
        <translation>מרב כתובות בדואר:</translation>
    </message>
    <message>
        <source>Requires a secure connection</source>
        <translation>דורש חיבור מאובטח</translation>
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
        <translation>גודל:</translation>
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
        <translation>רקע:</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>שורה</translation>
    </message>
    <message>
        <source>Alternating line</source>
        <translation>שורה מתחלפת</translation>
    </message>
    <message>
        <source>Hide the software website address</source>
        <translation>הסתר את כתובת אתר התוכנה</translation>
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
        <translation>עליון:</translation>
    </message>
    <message>
        <source>Right:</source>
        <translation>ימין:</translation>
    </message>
    <message>
        <source>Bottom:</source>
        <translation>תחתון:</translation>
    </message>
</context>
<context>
    <name>CSynagogueDetailsDlg</name>
    <message>
        <source>Address:</source>
        <translation>כתובת:</translation>
    </message>
    <message>
        <source>Association number:</source>
        <translation>מספר עמותה:</translation>
    </message>
    <message>
        <source>Print logo in reports</source>
        <translation>הדפס סמל בדוחות</translation>
    </message>
    <message>
        <source>Print logo in letters</source>
        <translation>הדפס סמל במכתבים</translation>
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
        <translation>&amp;שינוי שם</translation>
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
        <source>Print &amp;labels</source>
        <translation>הדפסת &amp;מדבקות</translation>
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
        <translation>מספר מתפלל:</translation>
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
        <source>Choosing a member from the list is not available yet: type the member's ID.</source>
        <translation>בחירת מתפלל מהרשימה אינה זמינה עדיין: יש להקליד את מספר המתפלל.</translation>
    </message>
</context>
</TS>
