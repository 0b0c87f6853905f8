-- The attribute database of controller variables: per variable kind, the attributes of its record in the
-- controller-database files. Type: 0 logical (a bit of the byte at "off", bit "shift"), 1 byte, 2 16-bit integer,
-- 3 32-bit real, 6 text of 8 characters. A default set for a workstation without a SCADA installation.

CREATE TABLE VA_atr ("Номер" INTEGER, "Имя" TEXT, "Type" INTEGER, "off" INTEGER, "shift" INTEGER);
INSERT INTO VA_atr VALUES (1, 'Позиция', 6, 4, 0);
INSERT INTO VA_atr VALUES (2, 'Имя', 6, 13, 0);
INSERT INTO VA_atr VALUES (3, 'Назначение', 6, 22, 0);
INSERT INTO VA_atr VALUES (4, 'Недостоверность', 0, 31, 0);
INSERT INTO VA_atr VALUES (5, 'Отключен', 0, 31, 1);
INSERT INTO VA_atr VALUES (6, 'Номер модуля', 1, 32, 0);
INSERT INTO VA_atr VALUES (7, 'Нижняя граница шкалы', 3, 34, 0);
INSERT INTO VA_atr VALUES (8, 'Верхняя граница шкалы', 3, 38, 0);
INSERT INTO VA_atr VALUES (9, 'Нижняя аварийная граница', 3, 42, 0);
INSERT INTO VA_atr VALUES (10, 'Верхняя аварийная граница', 3, 46, 0);
INSERT INTO VA_atr VALUES (11, 'Нижняя предупредительная граница', 3, 50, 0);
INSERT INTO VA_atr VALUES (12, 'Верхняя предупредительная граница', 3, 54, 0);
INSERT INTO VA_atr VALUES (13, 'Зона нечувствительности', 3, 58, 0);

CREATE TABLE AV_atr ("Номер" INTEGER, "Имя" TEXT, "Type" INTEGER, "off" INTEGER, "shift" INTEGER);
INSERT INTO AV_atr VALUES (1, 'Позиция', 6, 4, 0);
INSERT INTO AV_atr VALUES (2, 'Имя', 6, 13, 0);
INSERT INTO AV_atr VALUES (3, 'Назначение', 6, 22, 0);
INSERT INTO AV_atr VALUES (4, 'Отключен', 0, 31, 0);
INSERT INTO AV_atr VALUES (5, 'Номер модуля', 2, 32, 0);
INSERT INTO AV_atr VALUES (6, 'Номер канала', 2, 35, 0);
INSERT INTO AV_atr VALUES (7, 'Нижняя граница', 3, 54, 0);
INSERT INTO AV_atr VALUES (8, 'Верхняя граница', 3, 58, 0);
INSERT INTO AV_atr VALUES (9, 'Скорость изменения', 3, 62, 0);
INSERT INTO AV_atr VALUES (10, 'Коэффициент', 3, 102, 0);
INSERT INTO AV_atr VALUES (11, 'Тип выхода', 1, 106, 0);
INSERT INTO AV_atr VALUES (12, 'Период', 1, 107, 0);

CREATE TABLE DI_atr ("Номер" INTEGER, "Имя" TEXT, "Type" INTEGER, "off" INTEGER, "shift" INTEGER);
INSERT INTO DI_atr VALUES (1, 'Позиция', 6, 4, 0);
INSERT INTO DI_atr VALUES (2, 'Имя', 6, 13, 0);
INSERT INTO DI_atr VALUES (3, 'Назначение', 6, 22, 0);
INSERT INTO DI_atr VALUES (4, 'Инверсия', 0, 31, 0);
INSERT INTO DI_atr VALUES (5, 'Отключен', 0, 31, 1);
INSERT INTO DI_atr VALUES (6, 'Имя состояния 0', 1, 32, 0);
INSERT INTO DI_atr VALUES (7, 'Имя состояния 1', 1, 34, 0);
INSERT INTO DI_atr VALUES (8, 'Номер входа', 2, 53, 0);

CREATE TABLE DO_atr ("Номер" INTEGER, "Имя" TEXT, "Type" INTEGER, "off" INTEGER, "shift" INTEGER);
INSERT INTO DO_atr VALUES (1, 'Позиция', 6, 5, 0);
INSERT INTO DO_atr VALUES (2, 'Имя', 6, 14, 0);
INSERT INTO DO_atr VALUES (3, 'Назначение', 6, 23, 0);
INSERT INTO DO_atr VALUES (4, 'Инверсия', 0, 32, 0);
INSERT INTO DO_atr VALUES (5, 'Отключен', 0, 32, 1);
INSERT INTO DO_atr VALUES (6, 'Имя состояния 0', 1, 33, 0);
INSERT INTO DO_atr VALUES (7, 'Имя состояния 1', 1, 35, 0);
INSERT INTO DO_atr VALUES (8, 'Номер выхода', 2, 53, 0);
INSERT INTO DO_atr VALUES (9, 'Длительность импульса', 2, 56, 0);

-- Hand inputs: byte 27 holds the value type (0 real, 1 text, 2 logical); the value fields overlay one another.
CREATE TABLE HI_atr ("Номер" INTEGER, "Имя" TEXT, "Type" INTEGER, "off" INTEGER, "shift" INTEGER);
INSERT INTO HI_atr VALUES (1, 'Позиция', 6, 0, 0);
INSERT INTO HI_atr VALUES (2, 'Имя', 6, 9, 0);
INSERT INTO HI_atr VALUES (3, 'Назначение', 6, 18, 0);
INSERT INTO HI_atr VALUES (4, 'Тип значения', 1, 27, 0);
INSERT INTO HI_atr VALUES (5, 'Значение', 3, 29, 0);
INSERT INTO HI_atr VALUES (6, 'Нижняя граница', 3, 33, 0);
INSERT INTO HI_atr VALUES (7, 'Верхняя граница', 3, 37, 0);
INSERT INTO HI_atr VALUES (8, 'Ограничение по нижней границе', 0, 41, 0);
INSERT INTO HI_atr VALUES (9, 'Ограничение по верхней границе', 0, 41, 1);
INSERT INTO HI_atr VALUES (10, 'Отключен', 0, 28, 0);
INSERT INTO HI_atr VALUES (11, 'Недостоверность', 0, 28, 1);
INSERT INTO HI_atr VALUES (12, 'Текст', 6, 29, 0);
INSERT INTO HI_atr VALUES (13, 'Текст изменен', 0, 46, 0);
INSERT INTO HI_atr VALUES (14, 'Логическое значение', 0, 29, 0);
INSERT INTO HI_atr VALUES (15, 'Инверсия', 0, 29, 1);
INSERT INTO HI_atr VALUES (16, 'Сигнализация при 1', 0, 29, 2);
INSERT INTO HI_atr VALUES (17, 'Сигнализация при 0', 0, 29, 3);
INSERT INTO HI_atr VALUES (18, 'Имя состояния 0', 1, 30, 0);
INSERT INTO HI_atr VALUES (19, 'Имя состояния 1', 1, 31, 0);
