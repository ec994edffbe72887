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
</TS>
