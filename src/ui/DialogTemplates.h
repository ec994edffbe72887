// The dialog templates of the program in pairs: the Hebrew (right-to-left)
// form and the English one. A dialog takes the one of the loaded language's
// direction; most Hebrew forms have the English id + 1.
#pragma once

// Whether the window works on the data file (reads or writes it): one that
// does is not opened from another window while the file is gone from its
// place or held by another program, as the main window's commands are not.
enum class DataFile : bool { Unused, Used };

struct TemplatePair {
    int rightToLeft;
    int leftToRight;
    DataFile dataFile = DataFile::Unused;

    constexpr int choose(bool rtl) const { return rtl ? rightToLeft : leftToRight; }
};

namespace DialogTemplates {

constexpr TemplatePair CAddAliaDlg {168, 167, DataFile::Used};
constexpr TemplatePair CAddBankAccountDlg {170, 169, DataFile::Used};
constexpr TemplatePair CAddPrefDlg {173, 172, DataFile::Used};
constexpr TemplatePair CAddRelativeDlg {175, 174, DataFile::Used};
constexpr TemplatePair CAliaTypesDlg {177, 176, DataFile::Used};
constexpr TemplatePair CBackupsDlg {182, 181};
constexpr TemplatePair CBankAccountsDlg {184, 183, DataFile::Used};
constexpr TemplatePair CBindAliaDebtTypesDlg {186, 185, DataFile::Used};
constexpr TemplatePair CBkAddCreditDlg {188, 187, DataFile::Used};
constexpr TemplatePair CBkAddDebtDlg {190, 189, DataFile::Used};
constexpr TemplatePair CBkAddExpenseDlg {192, 191, DataFile::Used};
constexpr TemplatePair CBkAddTransferDlg {194, 193, DataFile::Used};
constexpr TemplatePair CBkIssueReceiptDlg {211, 210, DataFile::Used};
constexpr TemplatePair CBookKeepingDlg {219, 218, DataFile::Used};
constexpr TemplatePair CChargeFeesDlg {221, 220, DataFile::Used};
constexpr TemplatePair CChildrenDlg {223, 222, DataFile::Used};
constexpr TemplatePair CChooseMembersDlg {225, 224, DataFile::Used};
constexpr TemplatePair CDebtTypesDlg {227, 226, DataFile::Used};
constexpr TemplatePair CDesignReceiptsDlg {229, 228, DataFile::Used};
constexpr TemplatePair CDiaryDlg {232, 231, DataFile::Used};
constexpr TemplatePair CEventsReportDlg {235, 234, DataFile::Used};
constexpr TemplatePair CExpenseTypesDlg {237, 236, DataFile::Used};
constexpr TemplatePair CVelmo2Dlg {240, 239};
constexpr TemplatePair CLetterSignatureDlg {242, 241};
constexpr TemplatePair CLoadMapDlg {244, 243, DataFile::Used};
constexpr TemplatePair CManageQueuesDlg {247, 246, DataFile::Used};
constexpr TemplatePair CMemberFeesDlg {249, 248, DataFile::Used};
constexpr TemplatePair CMemberPreferencesDlg {251, 250, DataFile::Used};
constexpr TemplatePair CMembersDlg {253, 252, DataFile::Used};
constexpr TemplatePair CMembersIndexDlg {255, 254, DataFile::Used};
constexpr TemplatePair CPreSufCollDlg {257, 256, DataFile::Used};
constexpr TemplatePair CLetterMainDlg {259, 258, DataFile::Used};
constexpr TemplatePair CPrintMemberCardsDlg {261, 260, DataFile::Used};
constexpr TemplatePair CProvidersDlg {263, 262, DataFile::Used};
constexpr TemplatePair CQueueAliotDlg {265, 264, DataFile::Used};
constexpr TemplatePair CSearchMemberDlg {270, 269, DataFile::Used};
constexpr TemplatePair CSeatsMappingConnectSeatDlg {272, 271, DataFile::Used};
constexpr TemplatePair CSeatsMappingDlg {275, 274, DataFile::Used};
constexpr TemplatePair CSelectFeesDlg {277, 276, DataFile::Used};
constexpr TemplatePair CSynagogueDetailsDlg {282, 281, DataFile::Used};
constexpr TemplatePair CWeeksEventsDlg {290, 289, DataFile::Used};
// The settings open whatever the file's state: there the user opens the
// file where it is now.
constexpr TemplatePair CSettingsMainDlg {299, 298};
constexpr TemplatePair ITAExportDlg {333, 332, DataFile::Used};
constexpr TemplatePair CPresentorRichEditDlg {802, 801};
constexpr TemplatePair CPresentorConfigDlg {804, 803};
constexpr TemplatePair CPresentorEditDlg {806, 805, DataFile::Used};
constexpr TemplatePair CAboutDlg {164, 100};
constexpr TemplatePair CPasswordSettingsDlg {291, 292};
constexpr TemplatePair CReceiptDesignerDlg {293, 294, DataFile::Used};
constexpr TemplatePair CSeatsLabelsDlg {296, 297, DataFile::Used};
constexpr TemplatePair CEmailProgressDlg {310, 311};
constexpr TemplatePair CLetterAccountReportDlg {316, 317};
constexpr TemplatePair CMinyanListDlg {318, 319, DataFile::Used};
constexpr TemplatePair CQueueTypesDlg {328, 329, DataFile::Used};
constexpr TemplatePair CPaymentMethodsDlg {330, 331, DataFile::Used};
constexpr TemplatePair CQueueCollUpdateDlg {334, 335, DataFile::Used};
constexpr TemplatePair CBkTaxReportDlg {340, 341, DataFile::Used};
constexpr TemplatePair CMessageBoxDlg {400, 401};
constexpr TemplatePair CInputBoxDlg {402, 403};
constexpr TemplatePair CVEKReportMonthlyDlg {700, 701};
constexpr TemplatePair CVEKDlg {702, 703};
constexpr TemplatePair CVEKTimeZonesDlg {706, 707, DataFile::Used};
constexpr TemplatePair CVEKSettingsDlg {708, 709};
constexpr TemplatePair CVEKLocationDlg {710, 711, DataFile::Used};
constexpr TemplatePair CVEKDetails {712, 713};

// Settings pages (plain child dialogs), Hebrew first.
constexpr TemplatePair SettingsPage300 {300, 301};
constexpr TemplatePair SettingsPage302 {302, 303};
constexpr TemplatePair SettingsPage306 {306, 307};
constexpr TemplatePair SettingsPage326 {326, 327};
constexpr TemplatePair SettingsPage338 {338, 339};

} // namespace DialogTemplates
