#include "DeskTest.h"
#include "desk/setup/ui/ParametersDialog.h"
#include "desk/setup/ui/SetupWizard.h"
#include "support/Support.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

namespace velmora::desk {
namespace {

using namespace test;
using testing::ElementsAre;
using testing::SizeIs;

class DeskSetup : public DeskTest
{
protected:
    QString Defaults() const
    {
        return Stored(
            "SELECT c.[Code], o.[Name] FROM [currency] c, [operator] o WHERE c.[Default] = 1 AND o.[Default] = 1");
    }

    /// False when the page refuses.
    static bool Next(QWizard& wizard)
    {
        const int page = wizard.currentId();
        SaveScreenshot(wizard, QString("desk-wizard-%1").arg(page));
        wizard.next();
        return wizard.currentId() != page;
    }

    static void Finish(QWizard& wizard)
    {
        while (wizard.nextId() != -1)
            ASSERT_TRUE(Next(wizard));
        SaveScreenshot(wizard, "desk-wizard-finish");
        wizard.button(QWizard::FinishButton)->click();
    }
};
VLM_ON_BOTH_ENGINES(DeskSetup);

TEST_P(DeskSetup, TheWizardComesAtEveryStartUntilItIsFinished)
{
    Db().Run("UPDATE [settings] SET [InitialSetupIsDone] = 0, [DefaultCountryCode] = '380';"
             "INSERT INTO [vat] ([Id], [OperatorId], [Vat]) VALUES (90, 1, 18)");
    CountryDefaults::Find(Db(), "380").Apply(Db());
    for (const char* file : {"A[1].ini", "A[2].ini", "B.ini"})
        WriteFile(Installation().DataDir() + "config/Vendor/" + file, "");

    OnDialog<CSetupWizard>([](CSetupWizard& wizard) { wizard.reject(); });
    Start();

    OnDialog<CSetupWizard>([this](CSetupWizard& wizard) {
        Next(wizard);
        Type(wizard, "countryCode", "  ");
        EXPECT_FALSE(Next(wizard));
        EXPECT_THAT(m_boxes.Take(), ElementsAre("Код страны не может быть пустым"));
        Type(wizard, "countryCode", " 7 ");
        Type(wizard, "cityCode", "812");
        Next(wizard);

        EXPECT_EQ(Find<QComboBox>(wizard, "carrier").currentText(), "Ростелеком");
        EXPECT_EQ(Find<QLineEdit>(wizard, "vat").text(), "18");
        for (const char* refused : {"abc", "-0", "5,05", "inf", ""})
        {
            Type(wizard, "usdRate", refused);
            EXPECT_FALSE(Next(wizard)) << refused;
        }
        Type(wizard, "usdRate", " 75.5");
        Type(wizard, "vat", "22");
        Next(wizard);

        Type(wizard, "deviceName", "АТС 'Центр'");
        Find<QComboBox>(wizard, "vendor").setCurrentText("Vendor");
        EXPECT_EQ(Find<QComboBox>(wizard, "version").itemText(0), "...");
        Find<QComboBox>(wizard, "version").setCurrentText("2");
        Find<QCheckBox>(wizard, "editCompany").setChecked(true);
        OnDialog<CParametersDialog>(
            [](CParametersDialog& dialog) { EXPECT_EQ(Find<QLineEdit>(dialog, "cityCode").text(), "812"); });
        Finish(wizard);
    });
    Start();

    EXPECT_EQ(Frame().Environment().Dialing().GetDefaultCityCode(), "812");
    EXPECT_EQ(Defaults(), "RUR|Ростелеком");
    EXPECT_EQ(Stored("SELECT [Rate], [Vat] FROM [currency_rate] r, [vat] v WHERE r.[Id] = 1 AND v.[Id] = 90"),
              "75.5|22");
    EXPECT_EQ(Stored("SELECT [Name], [DeviceVendorName], [DeviceModelName], [DeviceVersion] FROM [device]"),
              "АТС 'Центр'|Vendor|A|2");
    Start();
}

TEST_P(DeskSetup, AnotherCountryKeepsWhatIsStoredAndAFailureStoresNothing)
{
    CountryDefaults{.currencyId = 3, .operatorId = 2}.Apply(Db());
    Db().Run("DELETE FROM [vat] WHERE [OperatorId] = 2");
    Start();

    OnDialog<CSetupWizard>([this](CSetupWizard& wizard) {
        Type(wizard, "countryCode", "49");
        Db().Run("ALTER TABLE [device] RENAME TO [hidden]");
        Finish(wizard);
        EXPECT_THAT(m_boxes.Take(), SizeIs(1));
        EXPECT_EQ(Stored("SELECT [DefaultCountryCode] FROM [settings]"), "7");

        Db().Run("ALTER TABLE [hidden] RENAME TO [device]");
        Finish(wizard);
    });
    Choose("Мастер начальной настройки...");

    EXPECT_EQ(Defaults(), "USD|Укртелеком");
    EXPECT_EQ(Stored("SELECT [DefaultCountryCode], [Rate], [Vat] FROM [settings], [currency_rate] r, [vat] "
                     "WHERE r.[Id] = 1 AND [OperatorId] = 2"),
              "49|90|20");
}

TEST_P(DeskSetup, ParametersAreCheckedTrimmedAndUsedAtOnce)
{
    Db().Run("UPDATE [settings] SET [DefaultCityCode] = '495,499,498'");
    Start();

    OnDialog<CParametersDialog>([this](CParametersDialog& dialog) {
        SaveScreenshot(dialog, "desk-parameters");
        Type(dialog, "countryCode", " 380");
        Type(dialog, "companyName", " ООО 'Луч'");
        Type(dialog, "regionalPrefix", " ");
        dialog.accept();
        EXPECT_THAT(m_boxes.Take(), ElementsAre("Код выхода на пригородную связь не может быть пустым"));
        EXPECT_EQ(Defaults(), "RUR|Ростелеком");

        Type(dialog, "regionalPrefix", "82 ");
        Find<QCheckBox>(dialog, "autologon").setChecked(true);
        dialog.accept();
    });
    Choose("Параметры...");

    EXPECT_EQ(Stored("SELECT [DefaultCityCode], [RegionalPrefix] FROM [settings]"), "495,499,498|82");
    EXPECT_EQ(Defaults(), "UAH|Укртелеком");
    EXPECT_EQ(Frame().Environment().Dialing().GetDefaultCountryCode(), "380");
    EXPECT_EQ(Frame().Environment().Company().name, " ООО 'Луч'");
    VLMProfile saved;
    saved.Init(Frame().Environment().DbProfile().FileName());
    saved.SetSection("connection");
    EXPECT_TRUE(saved.GetBoolParam("Autologon"));

    // The country's carrier is offered only when the country changes.
    CountryDefaults{.operatorId = 1}.Apply(Db());
    OnDialog<CParametersDialog>([](CParametersDialog& dialog) { dialog.accept(); });
    Choose("Параметры...");
    EXPECT_EQ(Defaults(), "UAH|Ростелеком");
}

} // namespace
} // namespace velmora::desk
