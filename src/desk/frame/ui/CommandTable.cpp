#include "desk/frame/ui/CommandTable.h"

#include "common/db/DbHelper.h"
#include "desk/frame/ui/DocumentArea.h"
#include "desk/frame/ui/FrameCommands.h"
#include "desk/frame/ui/MainFrame.h"

namespace velmora::desk {

namespace {

using enum Command;

bool HasDocument(const CMainFrame& frame)
{
    return frame.Documents().ActiveDocument() != nullptr;
}

/// Bills are closed where every desktop and call server shares one database.
bool HasServerDatabase(const CMainFrame&)
{
    return DbGetConnection().GetProviderKind() == DbKind::Postgres;
}

bool LacksCallsWindow(const CMainFrame& frame)
{
    return frame.Documents().Find(CallsCaption) == nullptr;
}

/// A command that the active document runs, and that is not offered without one.
constexpr CommandInfo OfDocument(Command id, const char* text, const char* icon, const char* shortcut, const char* tip)
{
    return {id, text, icon, shortcut, tip, nullptr, CommandAccess::Free, HasDocument};
}

template <CMainFrame::Part part>
constexpr CommandInfo Toggle(Command id, const char* text, const char* tip)
{
    return {.id = id,
            .text = text,
            .tip = tip,
            .run = [](CMainFrame& frame) { frame.TogglePart(part); },
            .isChecked = [](const CMainFrame& frame) { return frame.ShowsPart(part); }};
}

using Part = CMainFrame::Part;

// clang-format off
const CommandGroup Groups[] = {
    {"&Файл", {
        {Export, "Экспорт...", "document-export", "", "Записать справочники и настройки в файл данных", OnExport, CommandAccess::Export},
        {Import, "Импорт...", "document-import", "", "Загрузить справочники и настройки из файла данных или книги Excel", OnImport, CommandAccess::Import}}},
    {"&Файл", {
        {Parameters, "Параметры...", "configure", "", "Телефонные коды и реквизиты компании", OnParameters, CommandAccess::Parameters},
        {ChangePassword, "Сменить пароль...", "lock", "", "Сменить свой пароль", OnChangePassword}}},
    {"&Файл", {
        {SetupWizard, "Мастер начальной настройки...", "tools-wizard", "", "Задать коды, оператора и модель АТС", OnSetupWizard, CommandAccess::SetupWizard}}},
    {"&Файл", {
        {Exit, "В&ыход", "application-exit", "", "Завершить работу", [](CMainFrame& frame) { frame.close(); }}}},

    {"&Правка", {
        OfDocument(Undo, "&Отменить ввод", "edit-undo", "Ctrl+Z", "Отменить несохраненные изменения")}},
    {"&Правка", {
        OfDocument(Cut, "&Вырезать", "edit-cut", "Ctrl+X", "Перенести выделенные ячейки в буфер обмена"),
        OfDocument(Copy, "&Копировать", "edit-copy", "Ctrl+C", "Скопировать выделенные ячейки в буфер обмена"),
        OfDocument(Paste, "Вст&авить", "edit-paste", "Ctrl+V", "Вставить ячейки из буфера обмена")}},
    {"&Правка", {
        OfDocument(Find, "&Поиск...", "edit-find", "Ctrl+F", "Найти текст в таблице"),
        OfDocument(FindNext, "&Найти далее", "go-down-search", "F3", "Продолжить поиск")}},

    {"&Вид", {
        Toggle<Part::Toolbar>(ViewToolbar, "&Панель инструментов", "Показать или скрыть панель инструментов"),
        Toggle<Part::StatusBar>(ViewStatusBar, "&Строка состояния", "Показать или скрыть строку состояния")}},
    {"&Вид", {
        Toggle<Part::Refbooks>(ViewRefbooks, "Спр&авочники", "Показать или скрыть дерево справочников"),
        Toggle<Part::Reports>(ViewReports, "&Отчеты", "Показать или скрыть дерево отчетов"),
        Toggle<Part::Filter>(ViewFilter, "&Фильтр", "Показать или скрыть фильтр звонков")}},
    {"&Вид", {
        {Calls, "Звонки", "call-start", "", "Открыть список звонков", OnCalls, CommandAccess::Free, LacksCallsWindow},
        OfDocument(Properties, "Свойства", "document-properties", "", "Показать все сведения о звонке"),
        OfDocument(ColorRules, "Цвета", "color-management", "", "Выделить цветом строки и ячейки по условию")}},
    {"&Вид", {
        {Refresh, "Обновить", "view-refresh", "", "Прочитать данные заново"}}},

    {"С&ервис", {
        {LineLoadGraph, "График загруженности линий", "office-chart-line", "", "Показать по отобранным звонкам, когда заняты линии", OnLineLoadGraph, CommandAccess::Free, HasDocument}}},
    {"С&ервис", {
        {SmdrImport, "Импорт SMDR", "document-import", "", "Загрузить звонки АТС из файлов или пересчитать период", OnSmdrImport, CommandAccess::SmdrImport},
        {BillImport, "Импорт мобильного трафика", "smartphone", "", "Загрузить детализацию счета мобильного оператора", OnOperatorBillImport, CommandAccess::BillImport}}},
    {"С&ервис/База данных", {
        {ClearCalls, "Очистить...", "edit-clear-history", "", "Удалить все звонки или звонки за период", OnClearDatabase, CommandAccess::ClearCalls},
        {SelectDatabase, "Выбрать...", "server-database", "", "Выбрать базу данных для следующего запуска", OnSelectDatabase}}},
    {"С&ервис", {
        {.id = CopyOperator, .text = "Копировать оператора...", .icon = "edit-copy", .tip = "Создать оператора с зонами и тарифами другого",
         .run = OnCopyOperator, .access = CommandAccess::CopyOperator, .textWithoutDocument = "Сделать копию оператора..."},
        {UpdateLinks, "Обновить связи...", "link", "", "Заново связать звонки с контактами и абонентами", OnUpdateLinks, CommandAccess::Free, HasDocument}}},
    {"С&ервис", {
        {CloseBills, "Закрыть счета за прошлый месяц", "view-financial-account", "", "Выставить абонентам счета за звонки прошлого месяца", OnCloseBills, CommandAccess::CloseBills, HasServerDatabase}}},
    {"С&ервис", {
        {OperationsJournal, "Журнал операций", "view-history", "", "Просмотреть или откатить выполненный импорт", OnOperationsJournal, CommandAccess::OperationsJournal}}},

    {"&Таблица", {
        OfDocument(AddRecord, "Добавить запись", "edit-table-insert-row-below", "Ins", "Перейти к новой записи"),
        OfDocument(DeleteRecords, "Удалить запись", "edit-table-delete-row", "Shift+Del", "Удалить выделенные записи"),
        OfDocument(SaveRecord, "Сохранить изменения", "document-save", "", "Сохранить текущую запись"),
        OfDocument(LastRecord, "Перейти к последней", "go-bottom", "", "Перейти к последней записи"),
        OfDocument(FirstRecord, "Перейти к первой", "go-top", "", "Перейти к первой записи")}},
    {"&Таблица", {
        OfDocument(SortAscending, "Сортировать по возрастанию", "view-sort-ascending", "", "Упорядочить по текущему столбцу"),
        OfDocument(SortDescending, "Сортировать по убыванию", "view-sort-descending", "", "Упорядочить по текущему столбцу в обратном порядке")}},
    {"&Таблица", {
        OfDocument(Group, "Группировать", "object-group", "", "Подвести итоги по значениям текущего столбца"),
        OfDocument(Ungroup, "Снять группировку", "object-ungroup", "", "Вернуться к списку звонков")}},
    {"&Таблица", {
        OfDocument(ExportCsv, "Экспорт в CSV", "document-export", "", "Сохранить таблицу в файл для электронных таблиц")}},

    {"&Справка", {
        {UserManual, "Открыть руководство пользователя", "help-contents", "", "Открыть руководство пользователя", OnUserManual}}},

    {"", {
        OfDocument(NextRecord, "Перейти к следующей", "go-down", "", "Перейти к следующей записи"),
        OfDocument(PreviousRecord, "Перейти к предыдущей", "go-up", "", "Перейти к предыдущей записи"),
        OfDocument(AddToPhonebook, "Добавить в справочник", "contact-new", "", "Записать номер звонка в телефонную книгу"),
        {NextDocument, "Следующая вкладка", nullptr, "Ctrl+F6", "", [](CMainFrame& frame) { frame.Documents().activateNextSubWindow(); }},
        {PreviousDocument, "Предыдущая вкладка", nullptr, "Ctrl+Shift+F6", "", [](CMainFrame& frame) { frame.Documents().activatePreviousSubWindow(); }}}},
};

constexpr Command Toolbar[] = {
    Cut, Copy, Paste, Undo, Separator, Group, Ungroup, Separator, Find, FindNext, Separator,
    SortAscending, SortDescending, Separator, Refresh, Properties, Separator,
    AddRecord, DeleteRecords, SaveRecord, LastRecord, NextRecord, PreviousRecord, FirstRecord, Separator, ExportCsv};
// clang-format on

} // namespace

std::span<const CommandGroup> CommandTable()
{
    return Groups;
}

std::span<const Command> ToolbarCommands()
{
    return Toolbar;
}

} // namespace velmora::desk
