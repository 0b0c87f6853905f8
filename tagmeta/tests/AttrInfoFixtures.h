#pragma once
// Attribute databases made from SQL text: the tables and columns the attribute tables read, with rows that
// exercise the type mappings and the repeated numbers.

#include <string>

namespace tagmeta {

// "atrs.mdb": kind 0x200 holds every database type code from 0 to 6 as attributes 1 to 7 and repeats number 1;
// 0x500, 0x300 and 0x400 one attribute each; 0x600 none.
inline const std::string ControllerAttributesSql = R"(
    CREATE TABLE VA_atr ("Номер" INTEGER, "Имя" TEXT, "Type" INTEGER, "off" INTEGER, "shift" INTEGER);
    INSERT INTO VA_atr VALUES (1, 'Первое', 3, 99, 9);
    INSERT INTO VA_atr VALUES (2, 'Отключен', 1, 31, 0);
    INSERT INTO VA_atr VALUES (3, 'Номер модуля', 2, 32, 0);
    INSERT INTO VA_atr VALUES (4, 'Верхняя граница', 3, 38, 0);
    INSERT INTO VA_atr VALUES (5, 'Время', 4, 40, 0);
    INSERT INTO VA_atr VALUES (6, 'Сумма', 5, 44, 0);
    INSERT INTO VA_atr VALUES (7, 'Имя', 6, 13, 0);
    INSERT INTO VA_atr VALUES (1, 'Недостоверность', 0, 30, 3);
    CREATE TABLE AV_atr ("shift" INTEGER, "off" INTEGER, "Type" INTEGER, "Имя" TEXT, "Номер" INTEGER);
    INSERT INTO AV_atr VALUES (0, 58, 3, 'Верхняя граница', 5);
    CREATE TABLE DI_atr ("Номер" INTEGER, "Имя" TEXT, "Type" INTEGER, "off" INTEGER, "shift" INTEGER);
    INSERT INTO DI_atr VALUES (4, 'Имя состояния 0', 1, 32, 0);
    CREATE TABLE DO_atr ("Номер" INTEGER, "Имя" TEXT, "Type" INTEGER, "off" INTEGER, "shift" INTEGER);
    INSERT INTO DO_atr VALUES (150, 'Инверсия', 0, 31, 7);
    CREATE TABLE HI_atr ("Номер" INTEGER, "Имя" TEXT, "Type" INTEGER, "off" INTEGER, "shift" INTEGER);
)";

// "Gbd_sys.mde": the link tables, ВД with its name column "Имя таблицы".
inline const std::string ServerLinksSql = R"(
    CREATE TABLE "ВА Связи" ("Номер" INTEGER, "ID" INTEGER, "Имя атрибута" TEXT);
    INSERT INTO "ВА Связи" VALUES (1, 101, 'Повтор');
    INSERT INTO "ВА Связи" VALUES (2, 102, 'Недостоверность');
    INSERT INTO "ВА Связи" VALUES (3, 103, 'Байт');
    INSERT INTO "ВА Связи" VALUES (4, 104, 'Целое');
    INSERT INTO "ВА Связи" VALUES (5, 105, 'Длинное');
    INSERT INTO "ВА Связи" VALUES (6, 106, 'Вещественное');
    INSERT INTO "ВА Связи" VALUES (7, 107, 'Пять байт');
    INSERT INTO "ВА Связи" VALUES (8, 108, 'Имя');
    INSERT INTO "ВА Связи" VALUES (9, 109, 'Дата');
    INSERT INTO "ВА Связи" VALUES (10, 110, 'Чужое');
    INSERT INTO "ВА Связи" VALUES (11, 999, 'Без свойства');
    INSERT INTO "ВА Связи" VALUES (1, 111, 'Значение');
    CREATE TABLE "АВ Связи" ("Номер" INTEGER, "ID" INTEGER, "Имя атрибута" TEXT);
    INSERT INTO "АВ Связи" VALUES (5, 201, 'Верхняя граница');
    CREATE TABLE "ВД Связи" ("Номер" INTEGER, "ID" INTEGER, "Имя таблицы" TEXT);
    INSERT INTO "ВД Связи" VALUES (1, 301, 'Состояние');
    CREATE TABLE "ДВ Связи" ("Номер" INTEGER, "ID" INTEGER, "Имя атрибута" TEXT);
    CREATE TABLE "РВ Связи" ("Номер" INTEGER, "ID" INTEGER, "Имя атрибута" TEXT);
    INSERT INTO "РВ Связи" VALUES (12, 901, 'Текст');
)";

// "Gbd_krnl.mde": the property register. Field 110 exists only in register 1, so for register 2 it is missing;
// field 201 belongs to table 2 and would be the wrong answer for table 1.
inline const std::string ServerPropertiesSql = R"(
    CREATE TABLE _Property (id INTEGER, ReestrID INTEGER, TableID INTEGER, Type INTEGER, Len INTEGER, Name TEXT);
    INSERT INTO _Property VALUES (101, 2, 1, 2, 6, 'VALUE_OLD');
    INSERT INTO _Property VALUES (102, 2, 1, 1, 1, 'BAD');
    INSERT INTO _Property VALUES (103, 2, 1, 2, 2, 'BYTE');
    INSERT INTO _Property VALUES (104, 2, 1, 2, 3, 'SHORT');
    INSERT INTO _Property VALUES (105, 2, 1, 2, 4, 'LONG');
    INSERT INTO _Property VALUES (106, 2, 1, 2, 6, 'REAL');
    INSERT INTO _Property VALUES (107, 2, 1, 2, 5, 'ODD');
    INSERT INTO _Property VALUES (108, 2, 1, 10, 24, 'NAME');
    INSERT INTO _Property VALUES (109, 2, 1, 7, 8, 'DATE');
    INSERT INTO _Property VALUES (110, 1, 1, 2, 4, 'OTHER');
    INSERT INTO _Property VALUES (111, 2, 1, 2, 6, 'VALUE');
    INSERT INTO _Property VALUES (201, 2, 2, 2, 6, 'HIGH');
    INSERT INTO _Property VALUES (301, 2, 3, 1, 1, 'STATE');
    INSERT INTO _Property VALUES (901, 2, 9, 10, 16, 'TEXT');
)";

} // namespace tagmeta
