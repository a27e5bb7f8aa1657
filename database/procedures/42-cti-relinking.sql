-- Linking all calls of the telephony server anew, step for step as 41-relinking.sql does with those of exchanges.

-- Notes the full number of each call that the phone book may know.
CREATE PROCEDURE p_fill_cti_temp_number AS
UPDATE [cti_call]
SET [TempNumber] = COALESCE((SELECT [Full_code] FROM [tel_code] WHERE [Id] = cti_call.[TelCodeId]), '') || [PhoneNumber]
WHERE [PhoneNumber] IN (SELECT [Digits] FROM [phonebook_ending_vw]);
END;

-- Links the calls by their noted numbers.
CREATE PROCEDURE p_update_cti_phonebookId_by_temp_number AS
UPDATE [cti_call] SET [PhonebookId] = known.[PhonebookId]
FROM [phonebook_owner_vw] known
WHERE cti_call.[TempNumber] = known.[FullNumber] AND COALESCE(cti_call.[PhonebookId], 0) <> known.[PhonebookId];
END;

-- Links the local calls, whose noted numbers lack the office's own codes.
CREATE PROCEDURE p_update_cti_phonebookId_by_temp_number2 AS
UPDATE [cti_call] SET [PhonebookId] = known.[PhonebookId]
FROM [phonebook_owner_vw] known
WHERE cti_call.[TempNumber] IS NOT NULL AND cti_call.[TelCodeId] IS NULL
  AND CAST(@DefCountryCode AS TEXT) || CAST(@DefCityCode AS TEXT) || cti_call.[TempNumber] = known.[FullNumber]
  AND COALESCE(cti_call.[PhonebookId], 0) <> known.[PhonebookId];
END;

-- Forgets the noted numbers.
CREATE PROCEDURE p_cleart_cti_temp_field AS
UPDATE [cti_call] SET [TempNumber] = NULL WHERE [TempNumber] IS NOT NULL;
END;

-- Gives each call without a subscriber to whoever held its extension on that day. These calls name no exchange.
CREATE PROCEDURE p_update_cti_call_AbonentId AS
UPDATE [cti_call] SET [AbonentId] = holder.[AbonentId]
FROM (SELECT [Ext], [AbonentId], [DateFrom], LEAD([DateFrom]) OVER (PARTITION BY [Ext] ORDER BY [DateFrom], [Id] DESC) AS [DateTo]
      FROM [ext]
      WHERE [Ext] <> '' AND [DateFrom] IS NOT NULL) AS holder
WHERE cti_call.[AbonentId] IS NULL
  AND holder.[AbonentId] IS NOT NULL
  AND holder.[Ext] = cti_call.[Ext]
  AND holder.[DateFrom] <= cti_call.[CallDate]
  AND (holder.[DateTo] IS NULL OR holder.[DateTo] > cti_call.[CallDate]);
END;
