// The member record editor: one member at a time, walked through in the
// chosen order, entered new, saved and deleted. Holds the civil and Hebrew
// date pairs, the picture, the fee links and the queues of the record on
// screen; every write goes through the all-or-nothing writers of this folder.
#pragma once

// moc cannot read the C++20 library headers behind the date type.
#ifndef Q_MOC_RUN
#include "calendar/CalendarDate.h"
#endif
#include "members/MemberFeeChoice.h"
#include "ui/CSKDialog.h"

#include <QHash>
#include <QImage>
#include <QList>

#include <functional>
#include <memory>

namespace Ui {
class CMembersDlg;
}
class AutoOpenDatabase;
class CEditDate;
class DateFieldPair;
namespace SQLite {
class Database;
class Table;
}
struct MemberSave;

class CMembersDlg : public CSKDialog {
    Q_OBJECT
public:
    enum Control : int {
        MemberIdField = 1221,
        Prefix = 1273,
        Suffix = 1396,
        LastName = 1185,
        FirstName = 1132,
        MiddleName = 1229,
        IdNumber = 1152,
        Phone = 1268,
        Cellphone = 1046,
        Address = 1011,
        City = 1056,
        Zip = 1469,
        State = 1550,
        Country = 1549,
        Email = 1096,
        Male = 1343,
        Female = 1344,
        Married = 1218,
        ChildStatus = 1083,
        Deceased = 1082,
        BirthCivil = 1040,
        BirthHebrew = 1041,
        BirthPick = 1204,
        BirthAfterSunset = 1219,
        MitzvaCivil = 1227,
        MitzvaHebrew = 1228,
        Reading = 1256,
        WeddingCivil = 1023,
        WeddingHebrew = 1024,
        WeddingPick = 1202,
        WeddingAfterSunset = 1220,
        Status = 1316,
        Fees = 1117,
        Picture = 1158,
        LoadPicture = 1159,
        RemovePicture = 1160,
        Comment = 1062,
        GuestOfName = 1529,
        GuestOfId = 1530,
        GuestOfLink = 1532,
        GuestOfSearch = 1531,
        FatherName = 1116,
        FatherId = 1114,
        FatherLink = 1115,
        FatherSearch = 1194,
        AddFather = 1007,
        MotherName = 1244,
        MotherId = 1242,
        MotherLink = 1243,
        MotherSearch = 1198,
        AddMother = 1008,
        PartnerName = 1263,
        PartnerId = 1257,
        PartnerLink = 1260,
        PartnerSearch = 1199,
        AddPartner = 1009,
        PartnerFatherName = 1259,
        PartnerMotherName = 1261,
        PartnerBirth = 1258,
        PartnerBirthPick = 1208,
        Queues = 1588,
        SortById = 1305,
        SortByLastName = 1306,
        SortByFirstName = 1307,
        Search = 1195,
        Back = 1030,
        Forward = 1137,
        New = 1002,
        Save = 1449,
        Delete = 1086,
        FeeDefinitions = 1118,
        Preferences = 1054,
        PrefixSuffixBulk = 1270,
        QueuesBulk = 1271,
        Children = 1052,
        CopyToChildren = 1053,
    };
    // Fee list entries that are no fee.
    static constexpr qint64 NoFee = -1;
    static constexpr qint64 SeveralFees = -2;

    CMembersDlg(QWidget* parent, AutoOpenDatabase* database);
    ~CMembersDlg() override;

    // The record on screen.
    int memberId = -1; // -1 a new record; a caller may set it to open that member
    bool modified = false;
    bool saved = false; // a save succeeded while the dialog was open
    bool hasPicture = false;
    QImage pictureBitmap;
    QImage placeholderBitmap;
    int loadedPartnerId = -1;
    QString loadedLastName;
    MemberFeeChoice feeChoice;
    int sortOrder = 1;

    bool LoadMember(int id);
    // Link a relative by member id, after the checks that refuse the member
    // himself, his own child (or guest) and an id another relation holds; a
    // refusal is told in a balloon at the relation's id edit. Nothing is written.
    void SetGuestOf(int id);
    void SetFather(int id);
    void SetMother(int id);
    void SetPartner(int id);
    bool SaveMember();
    // True when the action that asked must stop.
    bool PromptSaveChanges();
    void OnNew();
    void OnBack();
    void OnForward();
    void OnDeleteMember();
    void OnLoadPicture();
    void OnRemovePicture();
    void OnFeeDefinitions();
    void OnPreferences();
    // The bulk dialogs change many records: the one shown is read again.
    void OnPrefixSuffixBulk();
    void OnQueuesBulk();
    void OnChildren();
    void OnCopyToChildren();

protected:
    bool OnInitDialog() override;
    void OnOK() override { } // Enter never closes the record
    void OnCancel() override;
    // Enter moves on to the next field and never presses a button.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Relation { GuestOf, Father, Mother, Partner };
    static constexpr Relation kRelations[] = {Relation::GuestOf, Relation::Father, Relation::Mother, Relation::Partner};
    struct RelationFields {
        int id, name, link, search, add;
        QList<int> compared; // id edits that may not hold the same member
    };
    static RelationFields fieldsOf(Relation relation);
    // False when the number is refused (the field says why) or cannot be read.
    bool SetRelation(Relation relation, int id);
    static QString noMemberText(int id);
    void ShowPartnerDetails(SQLite::Database* db, const SQLite::Table& partner);
    void setRelationText(int field, const QString& text);
    void clearRelation(const RelationFields& fields);
    void warnAt(int field, const QString& text, int icon);
    int sexSoughtFor(Relation relation) const;
    void OnSearchRelative(Relation relation);
    void OnAddRelative(Relation relation);
    bool OnRelativeIdDone(Relation relation);
    void OnRelativeNameDone(Relation relation);
    void OnRelativeLink(Relation relation);
    bool takeShownRelatives();
    enum class RelativesCheck { Confirmed, Refused, Unread };
    RelativesCheck relativesConfirmed(const std::function<QString(int id)>& saying);
    void shownRelative(Relation relation, int& id, QString& name) const;
    void connectRelatives();

    void FillFeeCombo();
    void FillQueueList();
    void FillReadingList();
    void ClearRecord();
    void Navigate(bool forward);
    void showTextStarts();
    // The birth or the wedding date, as the record shows it.
    DateFieldPair* dates(bool birth) const { return birth ? birthDates_ : weddingDates_; }
    void showStoredDate(bool birth, const QString& stored, bool afterSunset);
    bool DatesRead();
    void fitHebrewDateFields();
    void OnDateChosen(bool birth);
    void OnPickPartnerBirth();
    // The values of the partner's own row that the card shows (the wedding
    // and the married mark are the couple's): a save passes on only those
    // changed since they were last shown from the file.
    struct PartnerValues {
        QString birth, fatherName, motherName, wedding;
        bool weddingAfterSunset = false, married = false;
    };
    PartnerValues shownPartnerValues() const;
    QString shownPartnerBirth() const;
    QString shownWedding() const;
    void OnReadingDone();
    void ShowMitzvaDates();
    void SelectMitzvaReading();
    void ShowPicture();
    bool collectSave(MemberSave& save) const;
    void showSaveBalloon(const QString& text);
    void OnMemberIdDone();
    void OnSearch();
    void OnFeeChosen();
    void TidyName(int id);
    void ShowFeeChoice();
    void reloadShownMember();
    void watchEdits();
    CEditDate* dateEdit(int id) const;

    std::unique_ptr<Ui::CMembersDlg> ui_;
    AutoOpenDatabase* database_;
    DateFieldPair* birthDates_ = nullptr;
    DateFieldPair* weddingDates_ = nullptr;
    bool loading_ = false;
    bool askingForId_ = false; // the member-id edit's question is open
    // The relatives' texts as the window last wrote or checked them, by field.
    QHash<int, QString> relationTextsShown_;
    // As loaded, saved, or shown when the partner was linked.
    PartnerValues partnerValuesShown_;
};
