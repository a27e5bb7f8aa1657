-- Example tariffs with which the first call already gets a price. They are no carrier's real prices.

INSERT INTO [currency] ([Id], [Name], [Code], [Default]) VALUES
    (1, 'Рубль', 'RUR', 1), (2, 'Гривна', 'UAH', 0), (3, 'Доллар США', 'USD', 0);

-- The set-up wizard edits row 1 as the dollar's rate.
INSERT INTO [currency_rate] ([Id], [CurrencyId], [DateFrom], [Rate], [Note]) VALUES
    (1, 3, '1990-01-01', 90, 'Пример'),
    (2, 1, '1990-01-01', 1, 'Равен 1, если стоимость звонков ведётся в рублях'),
    (3, 2, '1990-01-01', 1, 'Равен 1, если стоимость звонков ведётся в гривнах');

INSERT INTO [profile] ([Id], [Name], [Note], [Default]) VALUES
    (1, 'Поминутный', 'Пример: первые 5 секунд бесплатны, начатая минута оплачивается целиком', 1),
    (2, 'Посекундный', 'Пример: оплачивается каждая секунда', 0);

INSERT INTO [profile_data] (
    [ProfileId], [DateFrom], [TariffInterval], [FreeTime], [SoftTimeBegin], [SoftTimeEnd], [NightTimeBegin], [NightTimeEnd])
VALUES
    (1, '1990-01-01', 60, 5, '18:00:00', '23:00:00', '23:00:00', '08:00:00'),
    (2, '1990-01-01', 1, 0, '18:00:00', '23:00:00', '23:00:00', '08:00:00');

INSERT INTO [operator] ([Id], [Name], [Country_code], [Note], [Default]) VALUES
    (1, 'Ростелеком', '7', 'Тарифы приведены для примера: замените их своими', 1),
    (2, 'Укртелеком', '380', 'Тарифы приведены для примера: замените их своими', 0);

INSERT INTO [vat] ([OperatorId], [DateFrom], [Vat]) VALUES (1, '1990-01-01', 20), (2, '1990-01-01', 20);

INSERT INTO [zone] ([Id], [OperatorId], [Name]) VALUES
    (1, 1, 'Местные (пример)'), (2, 1, 'Область (пример)'), (3, 1, 'Междугородные (пример)'),
    (4, 1, 'Мобильные (пример)'), (5, 1, 'Международные (пример)'),
    (6, 2, 'Местные (пример)'), (7, 2, 'Область (пример)'), (8, 2, 'Междугородные (пример)'),
    (9, 2, 'Мобильные (пример)'), (10, 2, 'Международные (пример)'),
    (11, 1, 'Бесплатные'), (12, 2, 'Бесплатные');

-- The single digits catch every number that no longer code claims. The free numbers, 8-800 in Russia and 0-800 in
-- Ukraine, have codes of their own, so that a country's code does not price them.
INSERT INTO [zone_code] ([ZoneId], [Full_code]) VALUES
    (1, '***'), (2, '###'), (3, '7'), (4, '79'),
    (5, '1'), (5, '2'), (5, '3'), (5, '4'), (5, '5'), (5, '6'), (5, '76'), (5, '77'), (5, '8'), (5, '9'),
    (6, '***'), (7, '###'), (8, '380'),
    (9, '38050'), (9, '38063'), (9, '38066'), (9, '38067'), (9, '38068'), (9, '38073'), (9, '3809'),
    (10, '1'), (10, '2'), (10, '3'), (10, '4'), (10, '5'), (10, '6'), (10, '7'), (10, '8'), (10, '9'),
    (11, '7800'), (12, '380800');

INSERT INTO [zone_tariff] (
    [ZoneId], [CurrencyId], [ProfileId], [DateFrom],
    [Tariff], [SoftTariff], [NightTariff], [SaturdayTariff], [SundayTariff], [HolidayTariff])
VALUES
    (1, 1, 1, '1990-01-01', 0.5, NULL, NULL, NULL, NULL, NULL),
    (2, 1, 1, '1990-01-01', 2, 1.5, 1, 1.5, 1.5, 1.5),
    (3, 1, 1, '1990-01-01', 4, 3, 2, 3, 3, 3),
    (4, 1, 1, '1990-01-01', 1.5, NULL, NULL, NULL, NULL, NULL),
    (5, 1, 1, '1990-01-01', 25, 20, 15, 20, 20, 20),
    (6, 2, 1, '1990-01-01', 0.2, NULL, NULL, NULL, NULL, NULL),
    (7, 2, 1, '1990-01-01', 0.6, 0.5, 0.4, 0.5, 0.5, 0.5),
    (8, 2, 1, '1990-01-01', 1, 0.8, 0.6, 0.8, 0.8, 0.8),
    (9, 2, 1, '1990-01-01', 1.2, NULL, NULL, NULL, NULL, NULL),
    (10, 2, 1, '1990-01-01', 12, 10, 8, 10, 10, 10),
    (11, 1, 1, '1990-01-01', 0, NULL, NULL, NULL, NULL, NULL),
    (12, 2, 1, '1990-01-01', 0, NULL, NULL, NULL, NULL, NULL);
