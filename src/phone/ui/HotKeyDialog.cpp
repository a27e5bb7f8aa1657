#include "phone/ui/HotKeyDialog.h"

#include "phone/ClientOptions.h"
#include "phone/ui/ClientWindows.h"
#include "platform/hotkeys/HotKey.h"
#include "ui_HotKeyDialog.h"

namespace velmora::phone {
namespace {

constexpr std::pair<const char*, int> ModifierChoices[] = {
    {"", 0},
    {"Alt", HotKey::Alt},
    {"Ctrl", HotKey::Ctrl},
    {"Shift", HotKey::Shift},
    {"Ctrl+Alt", HotKey::Ctrl | HotKey::Alt},
    {"Ctrl+Shift", HotKey::Ctrl | HotKey::Shift},
    {"Alt+Shift", HotKey::Alt | HotKey::Shift},
    {"Ctrl+Alt+Shift", HotKey::Ctrl | HotKey::Alt | HotKey::Shift},
};

void ShowKey(QComboBox& combo, int key)
{
    combo.setCurrentIndex(combo.findData(key));
    if (combo.currentIndex() < 0 && key > 0)
        combo.setEditText(QChar(char16_t(key)));
}

/// A name of the list, a digit or a Latin letter: the code of any other character would mean another key, or none.
std::optional<int> ReadKey(const QComboBox& combo)
{
    const QString text = combo.currentText().toUpper();
    if (const int index = combo.findText(text); index >= 0)
        return combo.itemData(index).toInt();
    if (text.size() == 1 && text[0].toLatin1() > 0 && text[0].isLetterOrNumber())
        return text[0].unicode();
    return std::nullopt;
}

} // namespace

HotKeyDialog::HotKeyDialog(QWidget* owner, ClientOptions& options)
    : QDialog(owner)
    , m_ui(std::make_unique<Ui::HotKeyDialog>())
{
    m_ui->setupUi(this);
    m_rows = {{{m_ui->dialModifiers, m_ui->dialKey, &options.dialHotKey},
               {m_ui->answerModifiers, m_ui->answerKey, &options.answerHotKey},
               {m_ui->disconnectModifiers, m_ui->disconnectKey, &options.disconnectHotKey},
               {m_ui->showWindowModifiers, m_ui->showWindowKey, &options.showWindowHotKey}}};

    for (const Row& row : m_rows)
    {
        for (const auto& [name, modifiers] : ModifierChoices)
            row.modifiers->addItem(name, modifiers);
        for (const NamedKey& key : NamedKeys())
            row.key->addItem(key.name, key.code);
        row.key->model()->sort(0);
        // It would turn the letter V into "VK_ADD".
        row.key->setCompleter(nullptr);

        const HotKey hotKey = HotKey::Parse(*row.setting).value_or(HotKey());
        row.modifiers->setCurrentIndex(std::max(row.modifiers->findData(hotKey.modifiers), 0));
        ShowKey(*row.key, hotKey.key);
    }
}

HotKeyDialog::~HotKeyDialog() = default;

void HotKeyDialog::accept()
{
    for (const Row& row : m_rows)
    {
        const std::optional<int> key = ReadKey(*row.key);
        if (!key)
        {
            ShowMessageBox(this, "Введен неправильный символ");
            row.key->setFocus();
            return;
        }
        *row.setting = HotKey{row.modifiers->currentData().toInt(), *key}.ToText();
    }
    QDialog::accept();
}

} // namespace velmora::phone
