-- Contacts with the names of their company and category.
CREATE VIEW [phonebook_vw] AS
SELECT phonebook.*, company.[Name] AS [CompanyName], category.[Name] AS [CategoryName]
FROM [phonebook]
LEFT JOIN [company] ON phonebook.[CompanyId] = company.[Id]
LEFT JOIN [phonebook_category] category ON phonebook.[CategoryId] = category.[Id];

-- Who is on which list, once each even if entered twice.
CREATE VIEW [phonebook_member_vw] AS SELECT DISTINCT [PhonebookId], [ListId] FROM [phonebook_list_rel];

-- Every ending of every number in the phone book. A call whose [PhoneNumber] is none of them can have no contact.
CREATE VIEW [phonebook_ending_vw] AS
WITH RECURSIVE [ending] ([Digits]) AS (
    SELECT [FullNumber] FROM [phonebook_phone] WHERE [FullNumber] <> ''
    UNION
    SELECT substr([Digits], 2) FROM [ending] WHERE length([Digits]) > 1
)
SELECT [Digits] FROM [ending];

-- The contact that a full number leads to; of several that have it, the oldest.
CREATE VIEW [phonebook_owner_vw] AS
SELECT number.[FullNumber], MIN(phonebook.[Id]) AS [PhonebookId]
FROM [phonebook_phone] number
JOIN [phonebook] ON number.[PhonebookId] = phonebook.[Id]
GROUP BY number.[FullNumber];
