-- Linking stored calls to the phone book, those of one number and all of them anew, and to their subscribers.

-- Gives the contact the calls of exchanges that have its number and codes.
CREATE PROCEDURE p_update_calls_by_phonebook AS
UPDATE [pbx_call] SET [PhonebookId] = @PhonebookId
WHERE [PhoneNumber] = @PhoneNumber
  AND [TelCodeId] IN (SELECT [Id] FROM [tel_code] WHERE [Country_code] = @CountryCode AND COALESCE([City_code], '') = @CityCode);
END;

-- The same by the number alone, for the calls without a telephone code.
CREATE PROCEDURE p_update_calls_by_phonebook2 AS
UPDATE [pbx_call] SET [PhonebookId] = @PhonebookId WHERE [PhoneNumber] = @PhoneNumber AND [TelCodeId] IS NULL;
END;

-- Gives the contact the mobile calls that have its number and codes.
CREATE PROCEDURE p_update_mobile_calls_by_phonebook AS
UPDATE [mobile_call] SET [PhonebookId] = @PhonebookId
WHERE [PhoneNumber] = @PhoneNumber
  AND [TelCodeId] IN (SELECT [Id] FROM [tel_code] WHERE [Country_code] = @CountryCode AND COALESCE([City_code], '') = @CityCode);
END;

-- The same by the number alone, for the calls without a telephone code.
CREATE PROCEDURE p_update_mobile_calls_by_phonebook2 AS
UPDATE [mobile_call] SET [PhonebookId] = @PhonebookId WHERE [PhoneNumber] = @PhoneNumber AND [TelCodeId] IS NULL;
END;

-- Gives the contact the telephony calls that have its number and codes.
CREATE PROCEDURE p_update_cti_calls_by_phonebook AS
UPDATE [cti_call] SET [PhonebookId] = @PhonebookId
WHERE [PhoneNumber] = @PhoneNumber
  AND [TelCodeId] IN (SELECT [Id] FROM [tel_code] WHERE [Country_code] = @CountryCode AND COALESCE([City_code], '') = @CityCode);
END;

-- The same by the number alone, for the calls without a telephone code.
CREATE PROCEDURE p_update_cti_calls_by_phonebook2 AS
UPDATE [cti_call] SET [PhonebookId] = @PhonebookId WHERE [PhoneNumber] = @PhoneNumber AND [TelCodeId] IS NULL;
END;

-- Notes the full number of each call that the phone book may know. The others are not rewritten.
CREATE PROCEDURE p_fill_temp_number AS
UPDATE [pbx_call]
SET [TempNumber] = COALESCE((SELECT [Full_code] FROM [tel_code] WHERE [Id] = pbx_call.[TelCodeId]), '') || [PhoneNumber]
WHERE [PhoneNumber] IN (SELECT [Digits] FROM [phonebook_ending_vw]);
END;

-- Links the calls by their noted numbers.
CREATE PROCEDURE p_update_phonebookId_by_temp_number AS
UPDATE [pbx_call] SET [PhonebookId] = known.[PhonebookId]
FROM [phonebook_owner_vw] known
WHERE pbx_call.[TempNumber] = known.[FullNumber] AND COALESCE(pbx_call.[PhonebookId], 0) <> known.[PhonebookId];
END;

-- Links the local calls, whose noted numbers lack the office's own codes.
CREATE PROCEDURE p_update_phonebookId_by_temp_number2 AS
UPDATE [pbx_call] SET [PhonebookId] = known.[PhonebookId]
FROM [phonebook_owner_vw] known
WHERE pbx_call.[TempNumber] IS NOT NULL AND pbx_call.[TelCodeId] IS NULL
  AND CAST(@DefCountryCode AS TEXT) || CAST(@DefCityCode AS TEXT) || pbx_call.[TempNumber] = known.[FullNumber]
  AND COALESCE(pbx_call.[PhonebookId], 0) <> known.[PhonebookId];
END;

-- Forgets the noted numbers.
CREATE PROCEDURE p_cleart_temp_field AS
UPDATE [pbx_call] SET [TempNumber] = NULL WHERE [TempNumber] IS NOT NULL;
END;

-- Gives each call without a subscriber to the one who held its extension, on its exchange, on the day of the call.
CREATE PROCEDURE p_update_pbx_call_AbonentId AS
UPDATE [pbx_call] SET [AbonentId] = holder.[AbonentId]
FROM (SELECT [DeviceId], [Ext], [AbonentId], [DateFrom],
             LEAD([DateFrom]) OVER (PARTITION BY [DeviceId], [Ext] ORDER BY [DateFrom], [Id] DESC) AS [DateTo]
      FROM [ext]
      WHERE [Ext] <> '' AND [DateFrom] IS NOT NULL) AS holder
WHERE [pbx_call].[AbonentId] IS NULL
  AND holder.[AbonentId] IS NOT NULL
  AND holder.[DeviceId] = [pbx_call].[DeviceId]
  AND holder.[Ext] = [pbx_call].[Ext]
  AND holder.[DateFrom] <= [pbx_call].[CallDate]
  AND (holder.[DateTo] IS NULL OR holder.[DateTo] > [pbx_call].[CallDate]);
END;
