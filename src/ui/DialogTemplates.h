// The dialog templates of the program in pairs: the Hebrew (right-to-left)
// form and the English one. A dialog takes the one of the loaded language's
// direction; most Hebrew forms have the English id + 1.
#pragma once

struct TemplatePair {
    int rightToLeft;
    int leftToRight;

    constexpr int choose(bool rtl) const { return rtl ? rightToLeft : leftToRight; }
};

namespace DialogTemplates {

constexpr TemplatePair CAddAliaDlg {168, 167};
constexpr TemplatePair CAddBankAccountDlg {170, 169};
constexpr TemplatePair CAddPrefDlg {173, 172};
constexpr TemplatePair CAddRelativeDlg {175, 174};
constexpr TemplatePair CAliaTypesDlg {177, 176};
constexpr TemplatePair CBackupsDlg {182, 181};
constexpr TemplatePair CBankAccountsDlg {184, 183};
constexpr TemplatePair CBindAliaDebtTypesDlg {186, 185};
constexpr TemplatePair CBkAddCreditDlg {188, 187};
constexpr TemplatePair CBkAddDebtDlg {190, 189};
constexpr TemplatePair CBkAddExpenseDlg {192, 191};
constexpr TemplatePair CBkAddTransferDlg {194, 193};
constexpr TemplatePair CBkIssueReceiptDlg {211, 210};
constexpr TemplatePair CBookKeepingDlg {219, 218};
constexpr TemplatePair CChargeFeesDlg {221, 220};
constexpr TemplatePair CChildrenDlg {223, 222};
constexpr TemplatePair CChooseMembersDlg {225, 224};
constexpr TemplatePair CDebtTypesDlg {227, 226};
constexpr TemplatePair CDesignReceiptsDlg {229, 228};
constexpr TemplatePair CDiaryDlg {232, 231};
constexpr TemplatePair CEventsReportDlg {235, 234};
constexpr TemplatePair CExpenseTypesDlg {237, 236};
constexpr TemplatePair CVelmo2Dlg {240, 239};
constexpr TemplatePair CLetterSignatureDlg {242, 241};
constexpr TemplatePair CLoadMapDlg {244, 243};
constexpr TemplatePair CManageQueuesDlg {247, 246};
constexpr TemplatePair CMemberFeesDlg {249, 248};
constexpr TemplatePair CMemberPreferencesDlg {251, 250};
constexpr TemplatePair CMembersDlg {253, 252};
constexpr TemplatePair CMembersIndexDlg {255, 254};
constexpr TemplatePair CPreSufCollDlg {257, 256};
constexpr TemplatePair CLetterMainDlg {259, 258};
constexpr TemplatePair CPrintMemberCardsDlg {261, 260};
constexpr TemplatePair CProvidersDlg {263, 262};
constexpr TemplatePair CQueueAliotDlg {265, 264};
constexpr TemplatePair CSearchMemberDlg {270, 269};
constexpr TemplatePair CSeatsMappingConnectSeatDlg {272, 271};
constexpr TemplatePair CSeatsMappingDlg {275, 274};
constexpr TemplatePair CSelectFeesDlg {277, 276};
constexpr TemplatePair CSynagogueDetailsDlg {282, 281};
constexpr TemplatePair CWeeksEventsDlg {290, 289};
constexpr TemplatePair CSettingsMainDlg {299, 298};
constexpr TemplatePair ITAExportDlg {333, 332};
constexpr TemplatePair CPresentorRichEditDlg {802, 801};
constexpr TemplatePair CPresentorConfigDlg {804, 803};
constexpr TemplatePair CPresentorEditDlg {806, 805};
constexpr TemplatePair CAboutDlg {164, 100};
constexpr TemplatePair CPasswordSettingsDlg {291, 292};
constexpr TemplatePair CReceiptDesignerDlg {293, 294};
constexpr TemplatePair CSeatsLabelsDlg {296, 297};
constexpr TemplatePair CEmailProgressDlg {310, 311};
constexpr TemplatePair CLetterAccountReportDlg {316, 317};
constexpr TemplatePair CMinyanListDlg {318, 319};
constexpr TemplatePair CQueueTypesDlg {328, 329};
constexpr TemplatePair CPaymentMethodsDlg {330, 331};
constexpr TemplatePair CQueueCollUpdateDlg {334, 335};
constexpr TemplatePair CBkTaxReportDlg {340, 341};
constexpr TemplatePair CMessageBoxDlg {400, 401};
constexpr TemplatePair CInputBoxDlg {402, 403};
constexpr TemplatePair CVEKReportMonthlyDlg {700, 701};
constexpr TemplatePair CVEKDlg {702, 703};
constexpr TemplatePair CVEKTimeZonesDlg {706, 707};
constexpr TemplatePair CVEKSettingsDlg {708, 709};
constexpr TemplatePair CVEKLocationDlg {710, 711};
constexpr TemplatePair CVEKDetails {712, 713};

// Settings pages (plain child dialogs), Hebrew first.
constexpr TemplatePair SettingsPage300 {300, 301};
constexpr TemplatePair SettingsPage302 {302, 303};
constexpr TemplatePair SettingsPage306 {306, 307};
constexpr TemplatePair SettingsPage326 {326, 327};
constexpr TemplatePair SettingsPage338 {338, 339};

} // namespace DialogTemplates
