-- data.sql: the catalogue and the first-start save that ship in rallyhawk.db.
--
-- Item n of a kind is the row with ID n + 1. Item 0 of every kind is owned from the start,
-- every other item is locked until bought. Each kind has its best item's bonuses (speed,
-- power, handing) and item n gets (n + 1) / count of them (speed and handing rounded to 0.1,
-- power to 0.01), so bonuses climb evenly with the number. The price follows the item's total
-- bonus a = speed + power + handing as 23 * a^1.4 rounded to 10 gold: better items always
-- cost more, and the step between neighbours grows, so the first upgrades take a match or
-- two (a match pays 75 to 99 gold) while the best items are a long-term goal.
--
--   kind     items  best speed  best power  best handing  focus
--   hat      24     6           0.6         12            aim
--   clothes  24     10          1.8         6             all-round
--   pants    24     20          0.9         4             speed
--   shoes    24     26          0.6         6             speed
--   racket   12     12          2.1         12            aim, the most power
--
-- With the best of every kind the totals are speed 74, power 6, handing 40, so the
-- equipment screen's bars (speed x 0.18 / 16, power / 50, handing / 50) never overflow and
-- the aim error factor (50 - handing) stays positive.
--
-- Power is kept small on purpose. It is added to the speed of a jump smash (60 + power +
-- 3 x (character + 1) metres per second), and the computer's jump smash in front of its
-- starting place is a flat drive. Those drives score best at about 80 to 90 m/s; faster
-- ones are returned far more often. The computer's items climb with the ladder (it draws
-- items 5 x (beaten / 2) and up), so with a best power total of 40 a late opponent drove at
-- up to 150 m/s, saw 75 % of its drives come back instead of 58 %, played longer rallies in
-- which the other side's power meter filled, and lost more as the ladder went on. With a best
-- total of 6 the drives stay in their range and the later opponents' speed and handing make
-- them harder: the table of scripts/ladder-table.sh rises from the first opponent to the last.

INSERT INTO hat (ID, power, speed, handing, price, lock, cname, ename) VALUES
  ( 1,  0.02,  0.3,  0.5,   20, 0, '草帽', 'Straw Cap'),
  ( 2,  0.05,  0.5,  1.0,   40, 1, '棉布帽', 'Cotton Cap'),
  ( 3,  0.08,  0.8,  1.5,   80, 1, '发带', 'Headband'),
  ( 4,  0.10,  1.0,  2.0,  110, 1, '遮阳帽', 'Sun Visor'),
  ( 5,  0.13,  1.3,  2.5,  160, 1, '棒球帽', 'Baseball Cap'),
  ( 6,  0.15,  1.5,  3.0,  200, 1, '渔夫帽', 'Bucket Hat'),
  ( 7,  0.18,  1.8,  3.5,  250, 1, '针织帽', 'Knit Beanie'),
  ( 8,  0.20,  2.0,  4.0,  300, 1, '鸭舌帽', 'Flat Cap'),
  ( 9,  0.22,  2.3,  4.5,  350, 1, '贝雷帽', 'Beret'),
  (10,  0.25,  2.5,  5.0,  400, 1, '水手帽', 'Sailor Cap'),
  (11,  0.27,  2.8,  5.5,  470, 1, '巴拿马草帽', 'Panama Hat'),
  (12,  0.30,  3.0,  6.0,  520, 1, '牛仔帽', 'Cowboy Hat'),
  (13,  0.32,  3.3,  6.5,  590, 1, '飞行帽', 'Pilot Cap'),
  (14,  0.35,  3.5,  7.0,  650, 1, '软呢帽', 'Fedora'),
  (15,  0.38,  3.8,  7.5,  720, 1, '厨师帽', 'Chef Hat'),
  (16,  0.40,  4.0,  8.0,  780, 1, '圆顶礼帽', 'Bowler Hat'),
  (17,  0.43,  4.3,  8.5,  850, 1, '高顶礼帽', 'Top Hat'),
  (18,  0.45,  4.5,  9.0,  920, 1, '羽毛帽', 'Feather Cap'),
  (19,  0.48,  4.8,  9.5, 1000, 1, '月桂花环', 'Laurel Wreath'),
  (20,  0.50,  5.0, 10.0, 1070, 1, '骑士头盔', 'Knight Helmet'),
  (21,  0.53,  5.3, 10.5, 1150, 1, '银冠', 'Silver Tiara'),
  (22,  0.55,  5.5, 11.0, 1220, 1, '黄金头盔', 'Golden Helmet'),
  (23,  0.58,  5.8, 11.5, 1300, 1, '玉冠', 'Jade Crown'),
  (24,  0.60,  6.0, 12.0, 1380, 1, '皇冠', 'Royal Crown');

INSERT INTO clothes (ID, power, speed, handing, price, lock, cname, ename) VALUES
  ( 1,  0.08,  0.4,  0.3,   20, 0, '棉背心', 'Cotton Vest'),
  ( 2,  0.15,  0.8,  0.5,   40, 1, '素色T恤', 'Plain T-Shirt'),
  ( 3,  0.23,  1.3,  0.8,   80, 1, '条纹衫', 'Striped Shirt'),
  ( 4,  0.30,  1.7,  1.0,  110, 1, '马球衫', 'Polo Shirt'),
  ( 5,  0.38,  2.1,  1.3,  150, 1, '运动球衣', 'Sports Jersey'),
  ( 6,  0.45,  2.5,  1.5,  190, 1, '连帽衫', 'Hoodie'),
  ( 7,  0.53,  2.9,  1.8,  230, 1, '运动夹克', 'Track Jacket'),
  ( 8,  0.60,  3.3,  2.0,  280, 1, '牛仔夹克', 'Denim Jacket'),
  ( 9,  0.68,  3.8,  2.3,  340, 1, '水手服', 'Sailor Shirt'),
  (10,  0.75,  4.2,  2.5,  380, 1, '防风夹克', 'Windbreaker'),
  (11,  0.83,  4.6,  2.8,  440, 1, '亚麻衬衫', 'Linen Shirt'),
  (12,  0.90,  5.0,  3.0,  490, 1, '丝绸衬衫', 'Silk Shirt'),
  (13,  0.98,  5.4,  3.3,  550, 1, '皮夹克', 'Leather Jacket'),
  (14,  1.05,  5.8,  3.5,  610, 1, '唐装', 'Tang Jacket'),
  (15,  1.13,  6.3,  3.8,  680, 1, '功夫服', 'Kung Fu Suit'),
  (16,  1.20,  6.7,  4.0,  740, 1, '西装外套', 'Blazer'),
  (17,  1.28,  7.1,  4.3,  810, 1, '燕尾服', 'Tuxedo'),
  (18,  1.35,  7.5,  4.5,  870, 1, '船长外套', 'Captain Coat'),
  (19,  1.43,  7.9,  4.8,  940, 1, '武士袍', 'Samurai Robe'),
  (20,  1.50,  8.3,  5.0, 1000, 1, '骑士战袍', 'Knight Tunic'),
  (21,  1.58,  8.8,  5.3, 1080, 1, '龙袍', 'Dragon Robe'),
  (22,  1.65,  9.2,  5.5, 1150, 1, '凤凰礼服', 'Phoenix Gown'),
  (23,  1.73,  9.6,  5.8, 1230, 1, '星辰铠甲', 'Star Armour'),
  (24,  1.80, 10.0,  6.0, 1300, 1, '黄金铠甲', 'Golden Armour');

INSERT INTO pants (ID, power, speed, handing, price, lock, cname, ename) VALUES
  ( 1,  0.04,  0.8,  0.2,   20, 0, '棉短裤', 'Cotton Shorts'),
  ( 2,  0.08,  1.7,  0.3,   60, 1, '运动短裤', 'Gym Shorts'),
  ( 3,  0.11,  2.5,  0.5,  110, 1, '沙滩裤', 'Board Shorts'),
  ( 4,  0.15,  3.3,  0.7,  170, 1, '七分裤', 'Capri Pants'),
  ( 5,  0.19,  4.2,  0.8,  230, 1, '卫裤', 'Sweatpants'),
  ( 6,  0.23,  5.0,  1.0,  300, 1, '运动长裤', 'Track Pants'),
  ( 7,  0.26,  5.8,  1.2,  370, 1, '工装短裤', 'Cargo Shorts'),
  ( 8,  0.30,  6.7,  1.3,  450, 1, '工装裤', 'Cargo Pants'),
  ( 9,  0.34,  7.5,  1.5,  530, 1, '卡其裤', 'Khakis'),
  (10,  0.38,  8.3,  1.7,  610, 1, '牛仔裤', 'Jeans'),
  (11,  0.41,  9.2,  1.8,  690, 1, '灯芯绒裤', 'Corduroys'),
  (12,  0.45, 10.0,  2.0,  790, 1, '亚麻长裤', 'Linen Trousers'),
  (13,  0.49, 10.8,  2.2,  880, 1, '斜纹棉布裤', 'Chinos'),
  (14,  0.53, 11.7,  2.3,  970, 1, '褶裥西裤', 'Pleated Trousers'),
  (15,  0.56, 12.5,  2.5, 1070, 1, '西裤', 'Dress Trousers'),
  (16,  0.60, 13.3,  2.7, 1170, 1, '马裤', 'Riding Breeches'),
  (17,  0.64, 14.2,  2.8, 1280, 1, '功夫裤', 'Kung Fu Pants'),
  (18,  0.68, 15.0,  3.0, 1390, 1, '水手裤', 'Sailor Trousers'),
  (19,  0.71, 15.8,  3.2, 1490, 1, '皮裤', 'Leather Trousers'),
  (20,  0.75, 16.7,  3.3, 1610, 1, '丝绸长裤', 'Silk Trousers'),
  (21,  0.79, 17.5,  3.5, 1720, 1, '武士袴', 'Hakama'),
  (22,  0.83, 18.3,  3.7, 1840, 1, '骑士护腿', 'Knight Greaves'),
  (23,  0.86, 19.2,  3.8, 1950, 1, '银护腿', 'Silver Greaves'),
  (24,  0.90, 20.0,  4.0, 2070, 1, '黄金护腿', 'Golden Greaves');

INSERT INTO shoes (ID, power, speed, handing, price, lock, cname, ename) VALUES
  ( 1,  0.02,  1.1,  0.3,   40, 0, '草鞋', 'Straw Sandals'),
  ( 2,  0.05,  2.2,  0.5,   90, 1, '人字拖', 'Flip-Flops'),
  ( 3,  0.08,  3.3,  0.8,  170, 1, '布鞋', 'Cloth Shoes'),
  ( 4,  0.10,  4.3,  1.0,  240, 1, '帆布鞋', 'Canvas Shoes'),
  ( 5,  0.13,  5.4,  1.3,  340, 1, '一脚蹬', 'Slip-Ons'),
  ( 6,  0.15,  6.5,  1.5,  430, 1, '运动鞋', 'Sneakers'),
  ( 7,  0.18,  7.6,  1.8,  540, 1, '训练鞋', 'Training Shoes'),
  ( 8,  0.20,  8.7,  2.0,  650, 1, '跑鞋', 'Running Shoes'),
  ( 9,  0.22,  9.8,  2.3,  770, 1, '羽毛球鞋', 'Badminton Shoes'),
  (10,  0.25, 10.8,  2.5,  880, 1, '高帮鞋', 'High-Tops'),
  (11,  0.27, 11.9,  2.8, 1020, 1, '乐福鞋', 'Loafers'),
  (12,  0.30, 13.0,  3.0, 1140, 1, '帆船鞋', 'Boat Shoes'),
  (13,  0.32, 14.1,  3.3, 1290, 1, '沙漠靴', 'Desert Boots'),
  (14,  0.35, 15.2,  3.5, 1420, 1, '登山靴', 'Hiking Boots'),
  (15,  0.38, 16.3,  3.8, 1580, 1, '皮鞋', 'Leather Shoes'),
  (16,  0.40, 17.3,  4.0, 1710, 1, '功夫鞋', 'Kung Fu Shoes'),
  (17,  0.43, 18.4,  4.3, 1870, 1, '马靴', 'Riding Boots'),
  (18,  0.45, 19.5,  4.5, 2020, 1, '牛仔靴', 'Cowboy Boots'),
  (19,  0.48, 20.6,  4.8, 2190, 1, '钉鞋', 'Spiked Shoes'),
  (20,  0.50, 21.7,  5.0, 2340, 1, '竞速跑鞋', 'Racing Flats'),
  (21,  0.53, 22.8,  5.3, 2520, 1, '骑士靴', 'Knight Boots'),
  (22,  0.55, 23.8,  5.5, 2670, 1, '银靴', 'Silver Boots'),
  (23,  0.58, 24.9,  5.8, 2850, 1, '黄金靴', 'Golden Boots'),
  (24,  0.60, 26.0,  6.0, 3020, 1, '飞翼靴', 'Winged Boots');

INSERT INTO racket (ID, power, speed, handing, price, lock, cname, ename) VALUES
  ( 1,  0.18,  1.0,  1.0,   70, 0, '木拍', 'Wooden Racket'),
  ( 2,  0.35,  2.0,  2.0,  180, 1, '竹拍', 'Bamboo Racket'),
  ( 3,  0.53,  3.0,  3.0,  320, 1, '钢拍', 'Steel Racket'),
  ( 4,  0.70,  4.0,  4.0,  480, 1, '铝拍', 'Aluminium Racket'),
  ( 5,  0.88,  5.0,  5.0,  650, 1, '训练拍', 'Training Racket'),
  ( 6,  1.05,  6.0,  6.0,  840, 1, '石墨拍', 'Graphite Racket'),
  ( 7,  1.23,  7.0,  7.0, 1040, 1, '碳素拍', 'Carbon Racket'),
  ( 8,  1.40,  8.0,  8.0, 1250, 1, '钛合金拍', 'Titanium Racket'),
  ( 9,  1.58,  9.0,  9.0, 1480, 1, '轻羽拍', 'Featherlight Racket'),
  (10,  1.75, 10.0, 10.0, 1710, 1, '雷霆拍', 'Thunder Racket'),
  (11,  1.93, 11.0, 11.0, 1960, 1, '凤凰拍', 'Phoenix Racket'),
  (12,  2.10, 12.0, 12.0, 2210, 1, '神龙拍', 'Dragon Racket');

-- The first-start save: starting gold, item 0 of every kind equipped, character 0.
INSERT INTO config (gold, hat, clothes, pants, shoes, racket, hero) VALUES (100, 0, 0, 0, 0, 0, 0);
